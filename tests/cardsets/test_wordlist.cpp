// SPDX-License-Identifier: GPL-3.0-or-later
// Word lists and folders of pictures as cards: every format from bytes
// written here, the rows that cannot be used named by their lines, and no
// hang on lists that are no lists.

#include "cardsets/ImportSet.h"
#include "cardsets/WordList.h"

#include <QImage>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace quendo::sets;

// Registers TextEncoding with Qt's meta-type system, which data-driven tests need before they can
// use it as a column type and compare it with QTEST.
Q_DECLARE_METATYPE(quendo::sets::TextEncoding)

namespace {

// "word=translation" per taken row.
QStringList rowsOf(const WordList& list)
{
    // Builds one string per taken row, with word and translation joined by '='. A row without a
    // translation gives "Hund=", so the whole list compares as one QStringList.
    QStringList out;
    for (const ListRow& r : list.rows)
        out << r.word + QLatin1Char('=') + r.translation;
    return out;
}

// "line:problem" per skipped row.
QStringList skippedOf(const WordList& list)
{
    QStringList out;
    // Writes each skipped row as its line number and the integer value of its problem. This is the
    // same format skip() builds, so expected and actual lists compare directly.
    for (const SkippedRow& s : list.skipped)
        out << QStringLiteral("%1:%2").arg(s.line).arg(int(s.problem));
    return out;
}

// Writes an expected skipped entry in the format skippedOf produces. The problem is given as the
// enum, not a raw number.
QString skip(int line, RowProblem p) { return QStringLiteral("%1:%2").arg(line).arg(int(p)); }

QByteArray utf16le(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    // Puts the little-endian UTF-16 byte order mark, FF FE, before the encoded text, so the parser
    // is handed a marked UTF-16 file.
    return QByteArray("\xff\xfe") + QByteArray(encoder(text));
}

} // namespace

class TestWordList : public QObject {
    Q_OBJECT

private slots:

    // Each row holds raw file bytes and four expectations: the rows taken, the rows skipped, the
    // header line, and the encoding found. The header line is 1 where the first line is a column
    // header and 0 in every other row here.
    void formats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<int>("headerLine");
        QTest::addColumn<TextEncoding>("encoding");
        const auto U = TextEncoding::Utf8;
        QTest::newRow("CSV with a header")
            << QByteArray("Word,Translation\nHund,dog\nKatze,cat\n") << QStringList{"Hund=dog", "Katze=cat"}
            << QStringList{} << 1 << U;
        // Inside quotes, a doubled quote becomes one quote and a comma stays part of the word. A
        // CRLF inside quotes becomes a single space, as in "Zwei Zeilen".
        QTest::newRow("quoting: separator, quote and line break in fields")
            << QByteArray("\"Hund, gro\xc3\x9f\",\"big \"\"dog\"\"\"\r\n\"Zwei\r\nZeilen\",two\r\nIgel,hedgehog\r\n")
            << QStringList{"Hund, gro\u00df=big \"dog\"", "Zwei Zeilen=two", "Igel=hedgehog"} << QStringList{} << 0
            << U;
        // Semicolon is chosen as the separator even though the third column contains commas
        // ("3,5"). Only the first two columns become word and translation.
        QTest::newRow("semicolons of a spreadsheet, a third column")
            << QByteArray("B\xc3\xa4r;bear;3,5\nM\xc3\xb6we;gull;1,0\n")
            << QStringList{"B\u00e4r=bear", "M\u00f6we=gull"} << QStringList{} << 0 << U;
        // The UTF-8 byte order mark is dropped. The blank lines produce neither rows nor skipped
        // entries, and a single column gives cards with empty translations.
        QTest::newRow("UTF-8 with its mark, words only")
            << QByteArray("\xef\xbb\xbfHund\nKatze\n\n\nMaus\n") << QStringList{"Hund=", "Katze=", "Maus="}
            << QStringList{} << 0 << U;
        QTest::newRow("TSV in UTF-16 with its mark")
            << utf16le(QStringLiteral("Wort\t\u00dcbersetzung\nT\u00fcr\tdoor\n\u65e5\tsun\n"))
            << QStringList{"T\u00fcr=door", "\u65e5=sun"} << QStringList{} << 1 << TextEncoding::Utf16;
        // The bytes are not valid UTF-8 and are read as Windows-1252, where 0x80 is the euro sign.
        // The literal is split after "\xdf" because a hex escape would otherwise swallow the
        // following 'e'.
        QTest::newRow("Windows-1252 umlauts and the euro sign")
            << QByteArray("B\xe4r;bear\r\nM\xf6we;gull\r\nStra\xdf" "e;street\r\n\x80uro;euro\r\n")
            << QStringList{"B\u00e4r=bear", "M\u00f6we=gull", "Stra\u00dfe=street", "\u20acuro=euro"}
            << QStringList{} << 0 << TextEncoding::Windows1252;
        // Lines that start with '#' set the separator, HTML mode and tags column; they are not
        // rows, and headerLine stays 0. Tags, entities, <br> and [sound:...] are stripped from the
        // fields, and the tags column is dropped.
        QTest::newRow("a deck's plain-text export")
            << QByteArray("#separator:tab\n#html:true\n#tags column:3\n"
                          "<b>Hund</b>\tdog&nbsp;<br>hound\tanimals\n"
                          "\"Katze\"\"n\"\tcat [sound:cat.mp3]\tanimals pets\n"
                          "&lt;Maus&gt;\t<div>mouse</div>\t\n")
            << QStringList{"Hund=dog hound", "Katze\"n=cat", "<Maus>=mouse"} << QStringList{} << 0 << U;
        // With #html:false, markup stays literal. The guid, notetype and deck columns are removed,
        // so columns four and five become word and translation. The separator is named by a word,
        // "Pipe".
        QTest::newRow("a deck's export with its id, type and deck first")
            << QByteArray("#separator:Pipe\n#html:false\n#guid column:1\n#notetype column:2\n#deck column:3\n"
                          "Xy1|Basic|Tiere|Hund|<b>dog</b>\nXy2|Basic|Tiere|Katze|cat\n")
            << QStringList{"Hund=<b>dog</b>", "Katze=cat"} << QStringList{} << 0 << U;
        QTest::newRow("rows that cannot be used")
            << QByteArray("Hund,dog\n,no word\nab\x01" "cd,binary\nhund,again\nKatze,cat\n"
                          + QByteArray(61, 'x') + ",long\nIgel,hedgehog\n")
            << QStringList{"Hund=dog", "Katze=cat", "Igel=hedgehog"}
            << QStringList{skip(2, RowProblem::NoWord), skip(3, RowProblem::BinaryData),
                           skip(4, RowProblem::Duplicate), skip(6, RowProblem::TooLong)}
            << 0 << U;
        QTest::newRow("a quote that never closes costs one line")
            << QByteArray("Hund,dog\n\"Katze,cat\nMaus,mouse\n") << QStringList{"Hund=dog", "Maus=mouse"}
            << QStringList{skip(2, RowProblem::BrokenQuoting)} << 0 << U;
        QTest::newRow("a line of a megabyte")
            << QByteArray("Hund,dog\n" + QByteArray(1 << 20, 'a') + ",x\nMaus,mouse\n")
            << QStringList{"Hund=dog", "Maus=mouse"} << QStringList{skip(2, RowProblem::TooLong)} << 0 << U;
        // An executable's first bytes, its zeros included.
        static const char elf[] = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\n\x03\0>\0\x01\0";
        // sizeof also counts the literal's terminating NUL, so subtracting one keeps exactly the
        // written bytes. The embedded zeros are kept too, which a plain char* constructor would
        // cut off at the first zero.
        const QByteArray binary(elf, sizeof elf - 1);
        // The single '\n' byte splits the data into two lines. Both are skipped as BinaryData, and
        // nothing is taken.
        QTest::newRow("binary data")
            << binary << QStringList{}
            << QStringList{skip(1, RowProblem::BinaryData), skip(2, RowProblem::BinaryData)} << 0 << U;
    }
    void formats()
    {
        QFETCH(QByteArray, bytes);
        // Only the bytes are passed, so the swap and room arguments take their defaults.
        const WordList list = parseWordList(bytes);
        QTEST(rowsOf(list), "rows");
        QTEST(skippedOf(list), "skipped");
        QTEST(list.headerLine, "headerLine");
        QTEST(list.encoding, "encoding");
    }

    void duplicateNamesItsFirstLine()
    {
        const WordList list = parseWordList("a,1\nb,2\nA,3\n");
        QCOMPARE(list.skipped.size(), 1);
        QCOMPARE(list.skipped[0].sameAs, 1);
        QCOMPARE(rowProblemText(list.skipped[0]), QStringLiteral("the same word as line 1"));
    }

    void atMost500Rows()
    {
        QByteArray bytes;
        // Writes 520 usable rows, 20 more than the cap, so the overflow has to show up in skipped.
        for (int i = 1; i <= 520; ++i)
            bytes += "w" + QByteArray::number(i) + ",t\n";
        const WordList list = parseWordList(bytes);
        QCOMPARE(list.rows.size(), kMaxCards);
        QCOMPARE(list.rows.last().line, 500);
        QCOMPARE(list.skipped.size(), 20);
        QCOMPARE(list.skipped.first().line, 501);
        QCOMPARE(list.skipped.first().problem, RowProblem::SetFull);
    }

    // Either column may be the word; which rows are skipped follows from it,
    // and a set that has cards already takes only as many as it has room for.
    void swappedAndRoom_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<int>("room");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("skipped");
        const QByteArray list = "Hund,dog\n,cat\nMaus,\nIgel,dog\n";
        QTest::newRow("as written") << list << false << 500 << QStringList{"Hund=dog", "Maus=", "Igel=dog"}
                                    << QStringList{skip(2, RowProblem::NoWord)};
        QTest::newRow("swapped") << list << true << 500 << QStringList{"dog=Hund", "cat="}
                                 << QStringList{skip(3, RowProblem::NoWord), skip(4, RowProblem::Duplicate)};
        QTest::newRow("room for one") << list << false << 1 << QStringList{"Hund=dog"}
                                      << QStringList{skip(2, RowProblem::NoWord), skip(3, RowProblem::SetFull),
                                                     skip(4, RowProblem::SetFull)};
        QTest::newRow("no room") << list << true << 0 << QStringList{}
                                 << QStringList{skip(1, RowProblem::SetFull), skip(2, RowProblem::SetFull),
                                                skip(3, RowProblem::NoWord), skip(4, RowProblem::SetFull)};
        // HTML is stripped from both fields and the tags column is ignored before the columns are
        // swapped.
        const QByteArray deck = "#separator:tab\n#html:true\n#tags column:3\n<b>Haus</b>\thouse\tx\nBaum\t<i>tree</i>\ty\n";
        QTest::newRow("a deck swapped") << deck << true << 500 << QStringList{"house=Haus", "tree=Baum"} << QStringList{};
        // Swapping a single column leaves each word empty, so every line is NoWord.
        QTest::newRow("one column swapped") << QByteArray("eins\nzwei\n") << true << 500 << QStringList{}
                                            << QStringList{skip(1, RowProblem::NoWord), skip(2, RowProblem::NoWord)};
    }
    void swappedAndRoom()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, swapped);
        QFETCH(int, room);
        const WordList list = parseWordList(bytes, swapped, room);
        QTEST(rowsOf(list), "rows");
        QTEST(skippedOf(list), "skipped");
    }

    // A quote that never closes costs its own line and a bounded look ahead,
    // never the rest of the file: the rows after it are read.
    void unclosedQuoteCostsOneLine()
    {
        QByteArray bytes = "\"never closed,x\n";
        for (int i = 0; i < 20000; ++i)
            bytes += "w" + QByteArray::number(i) + ",t\n";
        const WordList list = parseWordList(bytes);
        QCOMPARE(list.rows.size(), kMaxCards);
        QCOMPARE(list.rows.first().line, 2);
        QCOMPARE(list.skipped.first().line, 1);
        QCOMPARE(list.skipped.first().problem, RowProblem::BrokenQuoting);
        QCOMPARE(list.skipped.last().line, 20001);
    }

    void html_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags") << "<b>Hund</b> <i class=\"x\">groß</i>" << "Hund groß";
        // <br>, <br/>, <div> and </div> each become one space, which is why the text ends with a
        // blank.
        QTest::newRow("line breaks") << "a<br>b<br/>c<div>d</div>" << "a b c d ";
        // Named, decimal and hex entities are decoded, and &nbsp; becomes a plain space.
        QTest::newRow("entities") << "&amp;&lt;&gt;&quot;&#39;&#x41;&#228;&nbsp;" << "&<>\"'A\u00e4 ";
        // Unknown names, a bare ampersand, a surrogate code point and an out-of-range number are
        // all kept exactly as written.
        QTest::newRow("unknown and broken entities stay") << "&bogus; & &#xD800; &#99999999;"
                                                          << "&bogus; & &#xD800; &#99999999;";
        QTest::newRow("sound references") << "Hund[sound:hund.mp3]" << "Hund";
        // The contents of a script element are kept as plain text, not dropped.
        QTest::newRow("a script is text, not code") << "<script>x</script>" << "x";
    }
    void html()
    {
        QFETCH(QString, html);
        QTEST(htmlToText(html), "text");
    }

    void pictureFolder()
    {
        QTemporaryDir dir;
        const QStringList words = {"Hund", "Katze", "B\u00e4r", "Maus", "Igel", "Ente"};
        for (int i = 0; i < words.size(); ++i) {
            // Widths of 60 to 110 against a height of 40 make every source image non-square. The
            // width == height check further down therefore shows that card pictures are made
            // square on import.
            QImage image(60 + i * 10, 40, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 50, 200, 200));
            QVERIFY(image.save(dir.filePath(words[i] + (i % 2 ? ".png" : ".jpg"))));
        }
        QFile broken(dir.filePath("Kaputt.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
        broken.close();
        // The second name differs from "Hund.jpg" only by case, so one of the two has to be
        // skipped as a duplicate.
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("hund.png")));
        const Imported imported = importSet(dir.path());
        QStringList taken;
        for (const Card& c : imported.set.cards) {
            taken << c.word;
            const QImage picture = decodeCardPicture(c.picture);
            QCOMPARE(picture.width(), picture.height());
        }
        taken.sort();
        // Each card's word is the file name without its extension.
        QCOMPARE(taken, QStringList({"B\u00e4r", "Ente", "Hund", "Igel", "Katze", "Maus"}));
        // A damaged picture, and a second "Hund" (whichever of the two came later).
        QStringList skipped;
        // Only file names are compared, since the full paths depend on the temporary folder.
        for (const ImportSkip& s : imported.skipped)
            skipped << QFileInfo(s.file).fileName();
        // The case-insensitive sort puts either "Hund" file before "Kaputt.jpg", whichever of the
        // two was skipped.
        skipped.sort(Qt::CaseInsensitive);
        QCOMPARE(skipped.size(), 2);
        QVERIFY(skipped[0] == "Hund.jpg" || skipped[0] == "hund.png");
        QCOMPARE(skipped[1], QStringLiteral("Kaputt.jpg"));
    }
};

QTEST_MAIN(TestWordList)
#include "test_wordlist.moc"
