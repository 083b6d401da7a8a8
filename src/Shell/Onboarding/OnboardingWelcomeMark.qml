import QtQuick
import Brimlet
import Brimlet.Kit

// The hero of the welcome step: the hero disc around the letter mark, a little stronger.
OnboardingHeroDisc {
    tint: Theme.accent
    monogram: true
    discCentreOpacity: 0.30
    discStrokeOpacity: 0.28
}
