/*
 * Tests text decoding with detection of the byte form, and encoding back into that same form, so a
 * file read and written again keeps its bytes. The forms are UTF-8 with or without BOM, UTF-16
 * little- and big-endian with BOM, UTF-16 little-endian without BOM, and Windows-1252. It also
 * tests writing a text file, including creating its folders and reporting failure.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/TextKodierung.h"
#include "support/TestHilfen.h"

namespace {

// Builds a byte array of an exact length, since the UTF-16 samples contain NUL bytes where a plain
// string would end.
QByteArray B(const char* daten, qsizetype laenge) {
    return QByteArray(daten, laenge);
}

} // namespace

TEST(TextKodierung, RecognisesTheFormAndWritesItBackUnchanged) {
    struct tFall {
        QByteArray daten;
        QString text;
        tTextKodierung kodierung;
    };
    const tFall faelle[] = {
        {QByteArray(), QString(), tTextKodierung::Utf8},
        {"[a]\r\nk=v", QStringLiteral("[a]\r\nk=v"), tTextKodierung::Utf8},
        {"k=\xC3\xA4", QStringLiteral("k=ä"), tTextKodierung::Utf8},
        {"\xEF\xBB\xBFk=\xC3\xA4", QStringLiteral("k=ä"), tTextKodierung::Utf8Bom},
        {B("\xFF\xFEk\0=\0\xE4\0\xAC\x20", 10), QStringLiteral("k=ä€"), tTextKodierung::Utf16LEBom},
        {B("\xFE\xFF\0k\0=\0\xE4", 8), QStringLiteral("k=ä"), tTextKodierung::Utf16BEBom},
        {B("k\0=\0\xE4\0", 6), QStringLiteral("k=ä"), tTextKodierung::Utf16LE},
        // Not UTF-8: a lone lead byte, a truncated sequence at the end.
        {"k=\xE4", QStringLiteral("k=ä"), tTextKodierung::Windows1252},
        {"a\xC3", QStringLiteral("aÃ"), tTextKodierung::Windows1252},
        {"\x80\x81\x8A\x8D\x8F\x90\x9D\x9F", QStringLiteral("€\u0081Š\u008D\u008F\u0090\u009DŸ"),
         tTextKodierung::Windows1252},
    };
    // For every sample, decoding must give the text and the form, and encoding that text in that
    // form must give the original bytes back.
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.daten.toHex(' ').toStdString());
        tTextKodierung kodierung{};
        EXPECT_EQ(TextDekodieren(fall.daten, &kodierung), fall.text);
        EXPECT_EQ(kodierung, fall.kodierung);
        EXPECT_EQ(TextKodieren(fall.text, fall.kodierung), fall.daten);
    }
}

TEST(TextKodierung, Windows1252KeepsEveryByte) {
    QByteArray alle;
    // Byte 0 is left out, and every other byte value appears once.
    for (int b = 1; b < 256; ++b)
        alle.append(char(b));
    tTextKodierung kodierung{};
    const QString text = TextDekodieren(alle, &kodierung);
    ASSERT_EQ(kodierung, tTextKodierung::Windows1252);
    // One character per byte, so nothing is dropped or merged, and encoding gives the same bytes
    // back.
    EXPECT_EQ(text.size(), alle.size());
    EXPECT_EQ(TextKodieren(text, kodierung), alle);
}

TEST(TextKodierung, Windows1252ReplacesWhatItDoesNotKnow) {
    // Characters that Windows-1252 cannot write become one '?' each. The emoji, two UTF-16 units,
    // is one '?' as well, and U+0080 also becomes '?', so only ä and € survive as bytes.
    EXPECT_EQ(TextKodieren(QStringLiteral("ä€\u0080中😀x"), tTextKodierung::Windows1252),
              QByteArray("\xE4\x80???x"));
}

TEST(TextKodierung, WritingAFileCreatesTheFolderAndReportsFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("a/b/c.txt"));
    // The folders a and b do not exist yet and are created by the write.
    ASSERT_TRUE(TextDateiSchreiben(datei, QStringLiteral("ä"), tTextKodierung::Utf16LEBom));
    EXPECT_EQ(DateiInhalt(datei), B("\xFF\xFE\xE4\0", 4));

    DateiAnlegen(dir.filePath(QStringLiteral("datei")), "x");
    // The write fails when a path part is a file or when the target is a folder.
    EXPECT_FALSE(TextDateiSchreiben(dir.filePath(QStringLiteral("datei/unter.txt")), QStringLiteral("x"),
                                    tTextKodierung::Utf8));
    EXPECT_FALSE(TextDateiSchreiben(dir.path(), QStringLiteral("x"), tTextKodierung::Utf8));
}
