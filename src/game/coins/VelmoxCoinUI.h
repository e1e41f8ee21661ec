#pragma once
// The balance label of a screen: shows the wallet's balance in the "{0:n0}" format from creation
// and every frame after, opens the coin shop panel and changes scene (both bound to buttons).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;
class Text;

class VelmoxCoinUI : public Component {
 public:
  QF_COMPONENT(VelmoxCoinUI)

  Ref<Text> coindisplay;     ///< shows the balance
  Ref<GameObject> coinshop;  ///< template of the coin shop panel (carries its own canvas)

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;
  void create() override { showBalance(); }
  void frameStep() override { showBalance(); }

  /// Copies the coin shop panel into the current scene.
  void ShowCoinShop();
  /// Loads the named scene asynchronously.
  void OpenScene(const std::string& scene);

 private:
  void showBalance();
};

}  // namespace qf
