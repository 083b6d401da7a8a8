#pragma once

#include "Models/TkIcon.h"

#include <QString>

// The symbol of an icon's filled form: ten icons have a ".fill" symbol, the rest draw their
// plain symbol (staroflifeFill already is a filled symbol).
QString filledSymbol(TkIcon icon);
