/*
 * Ties component classes to the names that templates and stages use for them, and lists the fields
 * that such data may set.
 */
#include "foundation/effects/EffectTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/device/DisableButtonChangeScreen.h"
#include "foundation/device/HighlightColorChange.h"
#include "foundation/device/LoadWebpImage.h"
#include "foundation/device/VibationController.h"
#include "foundation/device/WebPController.h"
#include "foundation/effects/DestroyObject.h"
#include "foundation/effects/Destroy_Object_Time.h"
#include "foundation/effects/ParticleDespawner.h"
#include "foundation/effects/ParticleSpawner.h"

// The strings are the contract with the data: a class or member can be renamed in C++ as long as
// its string stays the same.
void registerEffectTypes(engine::ComponentRegistry& registry) {
    registry.add<VibationController>("VibationController");
    registry.add<WebPController>("WebPController");
    registry.add<LoadWebpImage>("LoadWebpImage", [](engine::Fields<LoadWebpImage>& f) {
        // The value goes through a member function instead of straight into a field.
        f.custom("AssignBytesFile", &LoadWebpImage::assignFile);
    });
    registry.add<ParticleSpawner>("ParticleSpawner");
    registry.add<DestroyObject>("DestroyObject", [](engine::Fields<DestroyObject>& f) {
        // This one Delay is used for both waits of the effect, so a value of 2 in the data means 4
        // s until it is gone.
        f.field("Delay", &DestroyObject::Delay).field("despawn", &DestroyObject::despawn);
    });
    registry.add<ParticleDespawner>("ParticleDespawner", [](engine::Fields<ParticleDespawner>& f) {
        // isTransformDespawn is not listed: it is run-time state that onEnable resets at each
        // showing.
        f.field("Delay", &ParticleDespawner::Delay)
            .field("isAutomaticDespawner", &ParticleDespawner::isAutomaticDespawner);
    });
    registry.add<HighlightColorChange>(
        "HighlightColorChange", [](engine::Fields<HighlightColorChange>& f) {
            f.field("defaultColor", &HighlightColorChange::defaultColor)
                .field("SettingColor", &HighlightColorChange::SettingColor);
        });
    registry.add<DisableButtonChangeScreen>("DisableButtonChangeScreen");
    registry.add<Destroy_Object_Time>("Destroy_Object_Time");
}
