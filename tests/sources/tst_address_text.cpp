// What becomes of addresses as people and lists write them.
#include "sources/AddressResolver.h"
#include "sources/AddressText.h"

#include <QTest>

using namespace zeph;

namespace {

QByteArray textOf(const AddressText &address)
{
    return QByteArray(address.text().data(), address.text().size());
}

} // namespace

class AddressTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsPlainAddresses_data();
    void keepsPlainAddresses();
    void encodesOtherLetters_data();
    void encodesOtherLetters();
    void refuses_data();
    void refuses();
    void refusesEveryForbiddenCharacter();
    void takesUrls();
    void isNothingByDefault();
    void comparesByText();
    void resolvesLikeTheStandard_data();
    void resolvesLikeTheStandard();
    void keepsAPathAPath();
    void resolvesOnlyAbsoluteAddressesWithoutABase();
};

void AddressTextTest::keepsPlainAddresses_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const char *text : { "http://h", "http://h/", "http://h/a.m3u8", "HTTP://Host.Example/A",
             "https://u:p%40@h-1.b_c:8080/a/b;c=d?e=f&g#h/i", "http://h:/", "http://1.2.3.4:65535/",
             "http://[::1]/", "http://[2001:db8::1]:80/", "http:///a", "rtp://@239.0.0.1:1234",
             "udp://@:5", "foo:bar", "foo:", "a+b-c.d:e", "file:///a/b.ts", "//h/a", "/a", "a",
             "a/b", "a/b:c", ".", "..", "../a", "?a", "#a", "a[1].ts?b[]=c", "/~!$&'()*+,;=:@",
             "/%C3%BC", "/%FF" })
        QTest::newRow(text) << QByteArray(text);
}

void AddressTextTest::keepsPlainAddresses()
{
    QFETCH(QByteArray, text);
    const auto address = AddressText::fromText(QString::fromUtf8(text));
    QVERIFY(address);
    QCOMPARE(textOf(*address), text);
    QVERIFY(address->toUrl().isValid());
    QCOMPARE(address->isAbsolute(), !address->toUrl().scheme().isEmpty());
}

void AddressTextTest::encodesOtherLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char *text, const char *expected) {
        QTest::newRow(text) << QString::fromUtf8(text) << QByteArray(expected);
    };
    row("http://h/\u00fc/\u0416?\u0623#\U0001f4fa", "http://h/%C3%BC/%D0%96?%D8%A3#%F0%9F%93%BA");
    row("\u00fc.ts", "%C3%BC.ts");
    row("http://\u00fc:\u00fc@h/", "http://%C3%BC:%C3%BC@h/");
    row("http://\u00fc.de:80/", "http://xn--tda.de:80/");
    row("http://B\u00dcCHER.example/a", "http://xn--bcher-kva.example/a");
    row("http://%C3%BC.de/", "http://xn--tda.de/");
    row("http://h/\ufeff", "http://h/%EF%BB%BF");
    // Only the first "#" begins the fragment.
    row("http://h/a#b#c", "http://h/a#b%23c");
    row("a#b#\u00fc#", "a#b%23%C3%BC%23");
}

void AddressTextTest::encodesOtherLetters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const auto address = AddressText::fromText(text);
    QVERIFY(address);
    QCOMPARE(textOf(*address), expected);
    QVERIFY(address->toUrl().isValid());
    QCOMPARE(AddressText::fromText(QString(address->text())), address);
}

void AddressTextTest::refuses_data()
{
    QTest::addColumn<QString>("text");
    const auto row = [](const char *text) { QTest::newRow(text) << QString::fromUtf8(text); };
    QTest::newRow("nothing") << QString();
    row(" http://h");
    row("http://h ");
    row("http://h/%");
    row("http://h/%4");
    row("http://h/%4g");
    row("http://h/%%41");
    row("%");
    row("http://h/a\u00a0b");
    row("http://h/a\u3000b");
    row("http://h/a\u0085b");
    row("http://h/a\u009fb");
    row("http://h/a\u2028b");
    row("1a:b");
    row(":b");
    row("\u00fc:b");
    row("a%41:b");
    row("http://a@b@h/");
    row("http://h:x/");
    row("http://h:65536/");
    row("http://h:4294967376/");
    row("http://h:80:80/");
    row("http://[::1/");
    row("http://[::1]x/");
    row("http://[h]/");
    row("http://h]/");
    row("http://a..b/");
    row("http://-a/");
    row("http://a%20b/");
    row("http://a!b/");
    QTest::newRow("half a surrogate pair") << QStringLiteral("http://h/") + QChar(0xd83d);
}

void AddressTextTest::refuses()
{
    QFETCH(QString, text);
    QVERIFY(!AddressText::fromText(text));
}

void AddressTextTest::refusesEveryForbiddenCharacter()
{
    const QString forbidden = QStringLiteral("\"<>\\^`{|}");
    for (const auto *part :
        { u"http://h/%1", u"http://h/?%1", u"http://h/#%1", u"http://%1@h/", u"%1", u"a:%1" }) {
        for (char16_t character = 0; character < 0xa0; ++character) {
            // These have a meaning of their own.
            if (QStringView(u"%#/?:@[]!$&'()*+,;=-.").contains(character))
                continue;
            const QString text = QString::fromUtf16(part).arg(QChar(character));
            const bool isRefused = character <= ' ' || (character >= 0x7f && character < 0xa0)
                || forbidden.contains(QChar(character));
            QVERIFY2(AddressText::fromText(text).has_value() != isRefused, qPrintable(text));
        }
    }
}

void AddressTextTest::takesUrls()
{
    const QUrl url(QStringLiteral("http://\u00fc.de/my show.m3u8?a=b c"));
    const auto address = AddressText::fromUrl(url);
    QVERIFY(address);
    QCOMPARE(textOf(*address), "http://xn--tda.de/my%20show.m3u8?a=b%20c");
    QCOMPARE(address->toUrl(), url);
    const auto file = QUrl::fromLocalFile(QStringLiteral("/a b/\u00fc#?.ts"));
    QCOMPARE(AddressText::fromUrl(file)->toUrl(), file);
    QVERIFY(!AddressText::fromUrl(QUrl()));
    QVERIFY(!AddressText::fromUrl(QUrl(QStringLiteral("http://a..b/"))));
}

void AddressTextTest::isNothingByDefault()
{
    const AddressText none;
    QVERIFY(none.text().isEmpty());
    QVERIFY(none.toUrl().isEmpty());
    QVERIFY(!none.isAbsolute());
}

void AddressTextTest::comparesByText()
{
    const auto address = [](const char *text) {
        return *AddressText::fromText(QString::fromUtf8(text));
    };
    QCOMPARE(address("http://a/b"), address("http://a/b"));
    QCOMPARE(qHash(address("http://a/b")), qHash(address("http://a/b")));
    QVERIFY(address("http://a/b") != address("http://a/b/"));
}

void AddressTextTest::resolvesLikeTheStandard_data()
{
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char *reference, const char *expected) {
        QTest::newRow(reference) << QByteArray(reference) << QByteArray(expected);
    };
    // RFC 3986, sections 5.4.1 and 5.4.2.
    row("g:h", "g:h");
    row("g", "http://a/b/c/g");
    row("./g", "http://a/b/c/g");
    row("g/", "http://a/b/c/g/");
    row("/g", "http://a/g");
    row("//g", "http://g");
    row("?y", "http://a/b/c/d;p?y");
    row("g?y", "http://a/b/c/g?y");
    row("#s", "http://a/b/c/d;p?q#s");
    row("g#s", "http://a/b/c/g#s");
    row("g?y#s", "http://a/b/c/g?y#s");
    row(";x", "http://a/b/c/;x");
    row("g;x", "http://a/b/c/g;x");
    row("g;x?y#s", "http://a/b/c/g;x?y#s");
    row(".", "http://a/b/c/");
    row("./", "http://a/b/c/");
    row("..", "http://a/b/");
    row("../", "http://a/b/");
    row("../g", "http://a/b/g");
    row("../..", "http://a/");
    row("../../", "http://a/");
    row("../../g", "http://a/g");
    row("../../../g", "http://a/g");
    row("../../../../g", "http://a/g");
    row("/./g", "http://a/g");
    row("/../g", "http://a/g");
    row("g.", "http://a/b/c/g.");
    row(".g", "http://a/b/c/.g");
    row("g..", "http://a/b/c/g..");
    row("..g", "http://a/b/c/..g");
    row("./../g", "http://a/b/g");
    row("./g/.", "http://a/b/c/g/");
    row("g/./h", "http://a/b/c/g/h");
    row("g/../h", "http://a/b/c/h");
    row("g;x=1/./y", "http://a/b/c/g;x=1/y");
    row("g;x=1/../y", "http://a/b/c/y");
    row("g?y/./x", "http://a/b/c/g?y/./x");
    row("g?y/../x", "http://a/b/c/g?y/../x");
    row("g#s/./x", "http://a/b/c/g#s/./x");
    row("g#s/../x", "http://a/b/c/g#s/../x");
    row("http:g", "http:g");

    row("http://h/a/../b/./c", "http://h/b/c");
    row("//h/a/..", "http://h/");
    row("\u00fc/../\u0416", "http://a/b/c/%D0%96");
}

void AddressTextTest::resolvesLikeTheStandard()
{
    QFETCH(QByteArray, reference);
    QFETCH(QByteArray, expected);
    AddressResolver resolver(*AddressText::fromText(u"http://a/b/c/d;p?q"));
    // Again with the same resolver: nothing of the first time is left in it.
    for (int i = 0; i < 2; ++i) {
        const auto resolved = resolver.resolve(reference);
        QVERIFY(resolved);
        QCOMPARE(resolved->toByteArray(), expected);
    }
}

void AddressTextTest::keepsAPathAPath()
{
    AddressResolver resolver(*AddressText::fromText(u"foo:/a"));
    const auto resolved = resolver.resolve("..//b/c");
    QVERIFY(resolved);
    QCOMPARE(resolved->toByteArray(), "foo:/.//b/c");
}

void AddressTextTest::resolvesOnlyAbsoluteAddressesWithoutABase()
{
    for (const AddressText &base : { AddressText(), *AddressText::fromText(u"list/p.m3u") }) {
        AddressResolver resolver(base);
        QVERIFY(!resolver.resolve("live/1.m3u8"));
        QVERIFY(!resolver.resolve("//h/live/1.m3u8"));
        QVERIFY(resolver.resolve("http://h/live/1.m3u8"));
        QVERIFY(!resolver.resolve(""));
    }
}

QTEST_GUILESS_MAIN(AddressTextTest)
#include "tst_address_text.moc"
