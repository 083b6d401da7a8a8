#pragma once

#include <optional>

namespace OnboardingView {

// The steps of the first-run flow, in the order of the step dots; the raw value is the index.
enum class Step { welcome = 0, features = 1, permission = 2, done = 3 };

inline constexpr int stepCount = 4;

// None for a raw value outside the steps.
inline std::optional<Step> stepFromRaw(int raw)
{
    if (raw < 0 || raw >= stepCount)
        return std::nullopt;
    return Step(raw);
}

}  // namespace OnboardingView
