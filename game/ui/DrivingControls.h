// DrivingControls: what the driving screen's controls do to the player's car, through the scene's
// input component (InputSystem::inputSystem) and the game manager. Without an input component
// (a scene without a car) the pedals and arrows do nothing.
#pragma once

/// Throttle pedal held or let go.
void PressThrottle(bool pressed);
/// Brake pedal held or let go.
void PressBrake(bool pressed);
/// Steering arrow held or let go; `left` picks the arrow.
void PressSteer(bool left, bool pressed);
/// Flips the reverse toggle.
void ToggleReversing();
/// Boost button held or let go: the game manager's flag, then the boost itself.
void PressBoost(bool pressed);
/// Whether the scene has a pause screen.
bool HasPauseScreen();
/// Shows the pause screen (which freezes the game).
void ShowPauseScreen();
