#pragma once

#include <QPointer>

class AppState;

// Where the assistant's tools find the store. Held weakly: the store registers itself at the
// end of its set-up and the link clears itself when the store goes.
class AIToolContext {
public:
    static AIToolContext& shared();

    QPointer<AppState> appState;
};
