/*
 * Ties the names used in templates and stages to the device component classes, and lists for each
 * class the members that data may set. Values that a component computes or finds for itself while
 * running are left out of its list. A component without such members is registered by name alone.
 * The strings are the link to the data, so renaming a C++ member is harmless while renaming its
 * string breaks whatever data uses it.
 */
#include "foundation/device/DeviceTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "foundation/device/CanvasAutoScalar.h"
#include "foundation/device/ChangeScrollSpeed.h"
#include "foundation/device/EnableContentSize.h"
#include "foundation/device/ExpNav_CustomizeCategoty.h"
#include "foundation/device/ForcefullyDisable.h"
#include "foundation/device/NewBehaviourScript.h"
#include "foundation/device/OSWiseSettingUpdate.h"
#include "foundation/device/OSWiseSettingUpdateWebP.h"
#include "foundation/device/ObjectScale.h"
#include "foundation/device/OrientationDetector.h"
#include "foundation/device/ParticleScaler.h"
#include "foundation/device/ResolutionDetector.h"
#include "foundation/device/ScreenScale.h"
#include "foundation/device/UIPopupPositionSet.h"
#include "foundation/device/UIPopupScaler.h"
#include "foundation/device/iPhoneXSafeArea.h"

namespace {

// The field list common to both store-wise components. It is a template because the field binder
// is typed by the concrete component, so one list has to be instantiated for each class. A member
// added here becomes available to both at once.
template <class T>
void storeWiseFields(engine::Fields<T>& f) {
    f.field("thisGameObject", &T::thisGameObject)
        .field("isObjectDisable", &T::isObjectDisable)
        .field("isObjectDisableGoogle", &T::isObjectDisableGoogle)
        .field("isObjectDisableiOS", &T::isObjectDisableiOS)
        .field("isObjectDisableAmazon", &T::isObjectDisableAmazon)
        .field("isObjectDisableWindowStore", &T::isObjectDisableWindowStore)
        .field("isChangeSprite", &T::isChangeSprite)
        .field("spriteGoogle", &T::spriteGoogle)
        .field("spriteIOS", &T::spriteIOS)
        .field("spriteAmazon", &T::spriteAmazon)
        .field("spriteWindowStore", &T::spriteWindowStore);
}

}  // namespace

void registerDeviceTypes(engine::ComponentRegistry& registry) {
    registry.add<ResolutionDetector>("ResolutionDetector",
                                     [](engine::Fields<ResolutionDetector>& f) {
                                         f.field("GamePause", &ResolutionDetector::GamePause)
                                             .field("mainCanvas", &ResolutionDetector::mainCanvas);
                                     });
    // Only the scaler reference comes from data. The orientation, lock and shape members are
    // written by the detector itself in its awake, start and lock methods.
    registry.add<OrientationDetector>(
        "OrientationDetector", [](engine::Fields<OrientationDetector>& f) {
            f.field("getMainCanvasScaler", &OrientationDetector::getMainCanvasScaler);
        });
    // The threshold is the one input; screenAspect and canvasHeight are results of awake. With a
    // threshold of 1.5, for example, a 1.6 screen would keep the stage's reference size, since 1.6
    // <= 1.5 is false.
    registry.add<CanvasAutoScalar>("CanvasAutoScalar", [](engine::Fields<CanvasAutoScalar>& f) {
        f.field("screenDefaultAspect", &CanvasAutoScalar::screenDefaultAspect);
    });
    registry.add<iPhoneXSafeArea>("iPhoneXSafeArea");
    registry.add<ScreenScale>("ScreenScale", [](engine::Fields<ScreenScale>& f) {
        f.field("wideScreenScale", &ScreenScale::wideScreenScale);
    });
    // Here both scales are data, because the component only picks one of them. The field starts
    // with a capital, unlike wideScreenScale of the neighbouring scalers, and the names must be
    // kept apart.
    registry.add<ObjectScale>("ObjectScale", [](engine::Fields<ObjectScale>& f) {
        f.field("TallScreenScale", &ObjectScale::TallScreenScale)
            .field("WideScreenScale", &ObjectScale::WideScreenScale);
    });
    // No tall scale is listed: for tall screens the component calculates it from the detector's
    // aspect ratio.
    registry.add<ParticleScaler>("ParticleScaler", [](engine::Fields<ParticleScaler>& f) {
        f.field("wideScreenScale", &ParticleScaler::wideScreenScale);
    });
    registry.add<UIPopupPositionSet>(
        "UIPopupPositionSet", [](engine::Fields<UIPopupPositionSet>& f) {
            f.field("LeftPosition", &UIPopupPositionSet::LeftPosition)
                .field("RightPosition", &UIPopupPositionSet::RightPosition);
        });
    registry.add<UIPopupScaler>("UIPopupScaler", [](engine::Fields<UIPopupScaler>& f) {
        f.field("TallDeviceScale", &UIPopupScaler::TallDeviceScale)
            .field("DefaultDeviceScale", &UIPopupScaler::DefaultDeviceScale);
    });
    // The shared template is passed directly as the describing function, one instantiation for
    // each class.
    registry.add<OSWiseSettingUpdate>("OSWiseSettingUpdate", storeWiseFields<OSWiseSettingUpdate>);
    registry.add<OSWiseSettingUpdateWebP>("OSWiseSettingUpdateWebP",
                                          storeWiseFields<OSWiseSettingUpdateWebP>);
    // Its scrollRect is not offered as a field because start() overwrites it with the object's own
    // scroll view.
    registry.add<ChangeScrollSpeed>("ChangeScrollSpeed");
    // The fitter has to be named by the data: the component does not search for one, and does
    // nothing when the reference is empty.
    registry.add<EnableContentSize>("EnableContentSize", [](engine::Fields<EnableContentSize>& f) {
        f.field("thiscontent", &EnableContentSize::thiscontent);
    });
    registry.add<NewBehaviourScript>("NewBehaviourScript");
    registry.add<ForcefullyDisable>("ForcefullyDisable");
    registry.add<ExpNav_CustomizeCategoty>(
        "ExpNav_CustomizeCategoty", [](engine::Fields<ExpNav_CustomizeCategoty>& f) {
            f.field("btnClose", &ExpNav_CustomizeCategoty::btnClose);
        });
}
