/*
 * SanitizeFileName replaces path-forbidden characters and the control bytes 0x01 and 0x19 with the
 * given character, but keeps 0x1a and everything else.
 */
#include "shellcore/file_names.h"

#include <gtest/gtest.h>

TEST(SanitizeFileName, ReplacesWhatAFileNameCannotHoldAndKeepsTheRest)
{
    std::string strName = "a:b/c\\d*e?f\"g<h>i|j\x01k\x19l\x1am ñ.%&";
    SanitizeFileName(strName, '_');
    EXPECT_EQ(strName, "a_b_c_d_e_f_g_h_i_j_k_l\x1am ñ.%&");
}
