// A transition plug-in, opened as the shell opens one: its table through the plug-in export, each
// entry's name and id, and a transition rendered and deleted through the library's entry points.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "fadrix/transition_library.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"

using namespace testsupport;

namespace {

class PluginTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_library = ::dlopen(FADRIX_SAMPLE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << ::dlerror();
        m_getInfo = reinterpret_cast<GetTransitionLibInfoProc>(::dlsym(m_library, kTransitionPluginEntry));
        ASSERT_NE(m_getInfo, nullptr) << ::dlerror();
    }
    void TearDown() override
    {
        if (m_library != nullptr)
            ::dlclose(m_library);
    }

    // The factories, asked for as the shell asks: first the count with a zeroed record, then the table.
    std::vector<CreateTransitionProc> Factories()
    {
        _tagTransitionLibInfo info;
        std::memset(&info, 0, sizeof info);
        const int count = m_getInfo(&info, nullptr);
        EXPECT_STREQ(info.szDescription, "Lumivane sample transitions");
        std::vector<CreateTransitionProc> table(static_cast<size_t>(count));
        std::memset(&info, 0, sizeof info);
        EXPECT_EQ(m_getInfo(&info, table.data()), count);
        return table;
    }

    void* m_library = nullptr;
    GetTransitionLibInfoProc m_getInfo = nullptr;
};

TEST_F(PluginTest, ListsItsTransitionsByNameAndId)
{
    const std::vector<CreateTransitionProc> table = Factories();
    ASSERT_EQ(table.size(), 2u);
    const char* names[] = {"   Sample Ramp - L. to R.", "   Circle Wipe"};
    for (size_t i = 0; i < table.size(); ++i) {
        CTransition* transition = table[i]();
        ASSERT_NE(transition, nullptr);
        char name[100];
        ASSERT_EQ(transition->GetTransitionName(name, sizeof name), 1);
        EXPECT_STREQ(name, names[i]);
        EXPECT_EQ(transition->GetBitmapTag(), static_cast<int>(i));
        Fadrix_FreeTransitionObject(transition);
    }
}

TEST_F(PluginTest, RendersThroughTheEntryPoints)
{
    const std::vector<CreateTransitionProc> table = Factories();
    ASSERT_FALSE(table.empty());
    CTransition* transition = table[0]();
    ASSERT_NE(transition, nullptr);
    const int w = 64;
    const int h = 48;
    auto colourA = [](int x, int y) { return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0}; };
    auto colourB = [](int x, int y) { return Rgb{200, static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; };
    CxImage a = MakePicture(w, h, colourA);
    CxImage b = MakePicture(w, h, colourB);
    _tagTransWorkParam param;
    param.nWidth = w;
    param.nHeight = h;
    param.nTotalFrames = 8;
    transition->SetTransWorkParam(param);
    transition->SetImages(&a, &b);

    EXPECT_TRUE(SamePixels(*transition->StepIt(0), MakePicture(w, h, colourA)));
    // Half way the left side shows B and the right side still A, on every row.
    const CxImage* half = transition->StepIt(4);
    for (int y : {0, h - 1}) {
        EXPECT_EQ(PixelAt(*half, 2, y), colourB(2, y));
        EXPECT_EQ(PixelAt(*half, w - 2, y), colourA(w - 2, y));
    }
    EXPECT_TRUE(SamePixels(*transition->StepIt(8), MakePicture(w, h, colourB)));
    Fadrix_FreeTransitionObject(transition);
}

} // namespace
