// The table of the options the store keeps: each names a run-time setting of its form, so that a
// save can write it and a load read it back by name.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/PersistedOption.h"
#include "core/Settings.h"

namespace bh {
namespace {

TEST(PersistedOptionTable, EachOptionNamesARunTimeSettingOfItsFormUnderAKeyOfItsOwn) {
    std::set<std::string_view> keys;
    std::set<std::string_view> settings;
    for (const PersistedOption& option : kPersistedOptions) {
        SCOPED_TRACE(std::string(option.storeKey));
        const std::optional<SettingType> type = Settings::typeOf(option.setting);
        ASSERT_TRUE(type.has_value()) << option.setting << " is no run-time setting";
        EXPECT_EQ(*type, option.form == PersistedOption::Form::truth ? SettingType::Bool : SettingType::Float);
        EXPECT_TRUE(keys.insert(option.storeKey).second) << "one key, one option";
        EXPECT_TRUE(settings.insert(option.setting).second) << "one setting, one option";
    }
}

}  // namespace
}  // namespace bh
