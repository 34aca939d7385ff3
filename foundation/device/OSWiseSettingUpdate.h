#pragma once

#include "foundation/device/StoreWiseSettings.h"

// Applies the store-wise settings once, then switches itself off; the picture is loaded by the
// media layer from its path.
class OSWiseSettingUpdate : public StoreWiseSettings {
  protected:
    void onEnable() override;
};
