// Tests that read and write settings get a key store of their own in a scratch folder.
#pragma once

#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include "core/settings_store.h"

#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
    testsupport::ScratchFolder m_folder;
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", m_folder.Path().c_str()};
    CKeyStore m_store{SettingsRoot::CurrentUser};

    // The raw value under "Software\Lumivane\<key>", as the key store holds it.
    SettingsValue Stored(const std::string& key, const std::string& name)
    {
        SettingsValue value;
        EXPECT_FALSE(m_store.ReadValue("Software\\Lumivane\\" + key, name, value)) << key << " " << name;
        return value;
    }
    void Store(const std::string& key, const std::string& name, const SettingsValue& value)
    {
        ASSERT_FALSE(m_store.CreateKey("Software\\Lumivane\\" + key));
        ASSERT_FALSE(m_store.WriteValue("Software\\Lumivane\\" + key, name, value));
    }
};
