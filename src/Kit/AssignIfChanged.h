#pragma once

// Stores a property's new value; false when it equals the old one, so the caller neither
// notifies nor redraws.
template <typename T>
bool assignIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
