/*
 * Checks that the string table is built in as a Qt resource.
 */
#include <gtest/gtest.h>

#include <QFile>

TEST(Build, StringTableIsCompiledIn)
{
    EXPECT_TRUE(QFile::exists(":/strings.tsv"));
}
