#pragma once
// Copies a template (a popup, a panel) into the running scene like World::instantiate, but gives
// every copied object its components before any field is copied, so a reference from a panel's
// root to a widget on one of its children points at the copy's widget. (World::instantiate binds
// the root's references while the children are still empty, which leaves such references unset.)

namespace qf {

class GameObject;
class Transform;
class World;

/// The copy of `original` and its children, with the copies' creation hooks already run.
/// Throws SceneError for a component type the world's registry cannot make (nothing is created).
GameObject& copyTemplate(World& world, const GameObject& original, Transform* parent = nullptr);

}  // namespace qf
