/*
 * Checks that ConvertToSymbolFont rewrites a string in place, turning digit d into code 0xC0 + d
 * and leaving letters and spaces alone.
 */
#include "model/SymbolFontText.h"

#include <gtest/gtest.h>

TEST(SymbolFontText, FiguresAndMarksBecomeFontBytesOthersStay)
{
    QString position = QStringLiteral("12\u00B030'05\"");
    ConvertToSymbolFont(position);
    EXPECT_EQ(position, QString::fromUtf16(u"\u00C1\u00C2\u00CC\u00C3\u00C0\u00CD\u00C0\u00C5\u00CE"));

    QString marks = QStringLiteral("(-9) Sol");
    ConvertToSymbolFont(marks);
    EXPECT_EQ(marks, QString::fromUtf16(u"\\]\u00C9_ Sol"));
}
