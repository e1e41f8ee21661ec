#pragma once
// A chaser: WaitTime seconds after creation it looks up its quarry by name once; from then on,
// every frame while play runs (GameManager's isrunning) and the quarry is nearer than
// MinDistanceToPlayer, it turns toward the quarry by spherical interpolation and walks forward.
// It moves its object directly, not through physics. A quarry that is removed after it was found
// sends the chaser idle for good.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class VelmoxEnemyMover : public Component {
 public:
  QF_COMPONENT(VelmoxEnemyMover)

  std::string Target = "PlayerFoot";  ///< name of the quarry object
  float Speed = 1.f;                  ///< forward speed while chasing (m/s)
  float OrSpeed = 2.f;                ///< turning: interpolation factor per second (1/s)
  float WaitTime = 2.f;               ///< delay from creation to the lookup (s, scaled game time)
  float MinDistanceToPlayer = 10.f;   ///< reach: chases only while the quarry is nearer (m)
  bool PlayerExists = false;          ///< set once the quarry was found
  Ref<GameObject> Player;             ///< the quarry once found; empty once it is destroyed

  void describe(FieldVisitor& v) override;
  void create() override;
  void frameStep() override;

  /// Waits WaitTime, then looks up the quarry once.
  Task StartMoving();
};

}  // namespace qf
