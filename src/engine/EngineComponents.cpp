#include "engine/EngineComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/StartEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderValueText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace qf {

void registerEngineComponents(ComponentRegistry& r) {
  r.add<AudioSource>();
  r.add<AudioListener>();
  r.add<Rigidbody>();
  r.add<BoxCollider>();
  r.add<SphereCollider>();
  r.add<PlaneCollider>();
  r.add<Camera>();
  r.add<ShapeRenderer>();
  r.add<Canvas>();
  r.add<Image>();
  r.add<RectTransform>();
  r.add<Text>();
  r.add<Slider>();
  r.add<SliderValueText>();
  r.add<Toggle>();
  r.add<Button>();
  r.add<StartEvent>();
  r.add<SceneLoader>();
}

}  // namespace qf
