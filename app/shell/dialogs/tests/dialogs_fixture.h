// Dialog tests get a key store of their own in a scratch folder, fresh settings and no real boxes:
// questions are answered by the test (IDYES unless it says otherwise) and recorded.
#pragma once

#include "shelldialogs/question_box.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DialogTest : public ::testing::Test {
protected:
    DialogTest()
    {
        GetAppSettings().m_transition = CTransitionSettings();
        GetAppSettings().m_general = CGeneralSettings();
        SetQuestionHandler([this](QWidget*, const ui::BoxRequest& box) {
            m_questions.push_back(box.text);
            return m_nAnswer;
        });
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box); });
    }
    ~DialogTest() override
    {
        SetQuestionHandler({});
        ui::SetMessageBoxHandler({});
    }

    testsupport::ScratchFolder m_folder;
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", m_folder.Path().c_str()};
    int m_nAnswer = IDYES;
    std::vector<std::string> m_questions;
    std::vector<ui::BoxRequest> m_boxes;
};
