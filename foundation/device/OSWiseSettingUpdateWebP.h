#pragma once

#include "foundation/device/StoreWiseSettings.h"

// As OSWiseSettingUpdate, with the store pictures kept as WebP files, and it stays on.
class OSWiseSettingUpdateWebP : public StoreWiseSettings {
  protected:
    void onEnable() override;
};
