// MissionEnd: what every way of ending a level shares: the result screens, the player's car
// held still, the on-screen controls put away.
#pragma once

namespace engine {
class GameObject;
}

namespace MissionEnd {

/// Makes the rigid body of the object tagged "Player" kinematic.
void FreezePlayer();
/// Hides `obj` when it exists.
void Hide(engine::GameObject* obj);
void ShowFail();
void ShowSuccess();

}  // namespace MissionEnd
