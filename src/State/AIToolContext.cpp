#include "State/AIToolContext.h"

#include "State/AppState.h"

AIToolContext& AIToolContext::shared()
{
    static AIToolContext context;
    return context;
}
