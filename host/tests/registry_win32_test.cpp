// The system's registry on Windows (under Wine in CI), through the registry
// interface: values written and read back, what counts as absent, and the
// listing of keys and values that orvel-reg's list uses.

#include <windows.h>
//
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/registry.h"

namespace {

// Each test works under a fresh HKEY_CURRENT_USER key with a random suffix, so runs do not see
// each other's values. TearDown deletes the whole tree, subkeys included, even after a failed
// assertion.
class RegistryWin32 : public ::testing::Test {
  protected:
    void SetUp() override {
        key_ = "Software\\ORVEL-test-" + std::to_string(std::random_device()());
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }

    // The process-wide system registry, reached through the same interface the program uses.
    reg::Registry& registry_ = reg::SystemRegistry();
    std::string key_;
};

// Absent before any write, then the non-ASCII bytes 0xE9 0xA4 through the narrow API, then an
// empty string, which must read back as "" and not as absent.
TEST_F(RegistryWin32, StringsAreStoredAndReadBack) {
    const std::string command = key_ + "\\Command";
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, command, "Command"), std::nullopt);
    registry_.SetString(reg::kCurrentUser, command, "Command", "/TXDATA/ \xE9\xA4");
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, command, "Command"), "/TXDATA/ \xE9\xA4");
    registry_.SetString(reg::kCurrentUser, command, "Command", "");
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, command, "Command"), "");
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, command, "Other"), std::nullopt);
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, key_ + "\\Missing", "Command"),
              std::nullopt);
}

// Count and Path are written straight through Win32 as REG_DWORD and REG_EXPAND_SZ. The length 7
// covers "%TEMP%" and its terminating NUL. QueryString must treat both as absent, and
// StringValueNames must list only the string value Text.
TEST_F(RegistryWin32, ValuesOfOtherTypesAreAbsentAndNotListed) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, key_.c_str(), &key), ERROR_SUCCESS);
    const DWORD number = 7;
    ::RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    ::RegSetValueExA(key, "Path", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%"), 7);
    ::RegCloseKey(key);
    registry_.SetString(reg::kCurrentUser, key_, "Text", "t");
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, key_, "Count"), std::nullopt);
    EXPECT_EQ(registry_.QueryString(reg::kCurrentUser, key_, "Path"), std::nullopt);
    EXPECT_EQ(registry_.StringValueNames(reg::kCurrentUser, key_),
              std::vector<std::string>{"Text"});
}

// SetString on Set\Deep also creates Set, which must then appear as a subkey. The sort is needed
// because the test does not rely on the enumeration order.
TEST_F(RegistryWin32, KeysAndTheirValuesAreListed) {
    registry_.SetString(reg::kCurrentUser, key_ + "\\Command", "Command", "c");
    registry_.SetString(reg::kCurrentUser, key_ + "\\Set\\Deep", "Version", "1.2");
    std::optional<std::vector<std::string>> subkeys =
        registry_.SubkeyNames(reg::kCurrentUser, key_);
    ASSERT_TRUE(subkeys);
    std::sort(subkeys->begin(), subkeys->end());
    EXPECT_EQ(*subkeys, (std::vector<std::string>{"Command", "Set"}));
    EXPECT_EQ(registry_.SubkeyNames(reg::kCurrentUser, key_ + "\\Missing"), std::nullopt);

    // ReadKeyTree copies the key and its subkeys into a Hive whose paths still carry the full key_
    // prefix. For a missing key it returns an empty optional.
    std::optional<reg::Hive> tree = reg::ReadKeyTree(registry_, reg::kCurrentUser, key_);
    ASSERT_TRUE(tree);
    EXPECT_EQ(reg::ReadStringValue(*tree, key_ + "\\Command", "Command"), "c");
    EXPECT_EQ(reg::ReadStringValue(*tree, key_ + "\\Set\\Deep", "Version"), "1.2");
    EXPECT_FALSE(reg::ReadKeyTree(registry_, reg::kCurrentUser, key_ + "\\Missing"));
}

}  // namespace
