// Which addresses may be played.
#include "platform/MediaAddress.h"

#include <QTest>

using zeph::engineAddress;

class TestMediaAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allowed_data();
    void allowed();
    void refused_data();
    void refused();
    void hugeAddress();
};

void TestMediaAddress::allowed_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("expected");

    const auto unchanged = [](const char *address) {
        QTest::newRow(address) << QString::fromUtf8(address) << QByteArray(address);
    };
    unchanged("http://example.org/a.mp4");
    unchanged("http://example.org:8080/a.mp4?token=a%2Fb&x=1%202");
    unchanged("http://user:secret@example.org/a.mp4");
    unchanged("http://[::1]:8000/a.mp4");
    unchanged("https://example.org/a/../b%20c/index.m3u8");
    unchanged("https://example.org");
    unchanged("rtsp://example.org/stream");
    unchanged("rtmp://example.org/live/key");
    unchanged("rtp://239.0.0.1:5004");
    unchanged("udp://239.0.0.1:1234");
    unchanged("udp://@239.0.0.1:1234");
    unchanged("srt://example.org:9000?mode=caller&latency=200000");
    unchanged("srt://example.org:9000?streamid=#!::r=live");
    unchanged("http://example.org/a.mp4?u=edl://%2Fx");

    const auto becomes = [](const char *address, const char *expected) {
        QTest::newRow(address) << QString::fromUtf8(address) << QByteArray(expected);
    };
    becomes("HTTP://EXAMPLE.org/A.mp4", "http://example.org/A.mp4");
    becomes("http://example.org/a b.mp4", "http://example.org/a%20b.mp4");
    becomes("http://example.org/ж.mp4", "http://example.org/%D0%B6.mp4");
    becomes("http://bücher.example/a.mp4", "http://xn--bcher-kva.example/a.mp4");
    // A fragment is for whoever shows the thing; a server never gets it.
    becomes("http://example.org/a.mp4#t=5", "http://example.org/a.mp4");

    becomes("file:///films/a.mkv", "/films/a.mkv");
    becomes("FILE:///films/a.mkv", "/films/a.mkv");
    becomes("file:/films/a.mkv", "/films/a.mkv");
    becomes("file://localhost/films/a.mkv", "/films/a.mkv");
    becomes("file:///films/100%25.mkv", "/films/100%.mkv");
    becomes("file:///films/a%20b%23c%3Fd.mkv", "/films/a b#c?d.mkv");
    becomes("file:///films/%D0%B6%F0%9F%8E%AC.mkv", "/films/ж🎬.mkv");
    becomes("file:///films/edl://a.mkv", "/films/edl://a.mkv");
    becomes("file:///-.mkv", "/-.mkv");
    becomes("file:///dev/null", "/dev/null");
}

void TestMediaAddress::allowed()
{
    QFETCH(const QString, address);
    QFETCH(const QByteArray, expected);
    const std::optional<QByteArray> actual = engineAddress(QUrl(address));
    QVERIFY(actual);
    QCOMPARE(*actual, expected);
}

void TestMediaAddress::refused_data()
{
    QTest::addColumn<QUrl>("url");

    QTest::newRow("empty") << QUrl();
    for (const char *address : {
             // The engine's own schemes, which read memory, file descriptors, devices or lists of
             // files.
             "edl:///films/a.mkv",
             "edl://%0A/films/a.mkv",
             "EDL://a.mkv",
             "av://lavfi:testsrc",
             "lavf://http://example.org/a.mp4",
             "lavf:///etc/passwd",
             "ffmpeg://file:/etc/passwd",
             "memory://%23EXTM3U",
             "hex://00",
             "fd://0",
             "fdclose://0",
             "null://",
             "slice://0-9@/a",
             "archive:///a.zip",
             "cdda://",
             "dvd://",
             "dvdnav://",
             "bd://",
             "dvb://",
             "tv://",
             "mf:///films/*.png",
             "ytdl://abc",
             "smb://server/share/a.mkv",
             "appending://a",
             // The demuxing library's.
             "concat:/a|/b",
             "concatf:/list",
             "subfile,,start,0,end,9,,:/a",
             "crypto:/a",
             "cache:/a",
             "async:/a",
             "pipe:0",
             "pipe:",
             "unix:///run/socket",
             "data:video/mp4;base64,AAAA",
             "ftp://example.org/a",
             "sftp://example.org/a",
             "gopher://example.org/a",
             "mmsh://example.org/a",
             "tcp://example.org:80",
             "tls://example.org:443",
             "rtmps://example.org/a",
             "rtsps://example.org/a",
             "httpproxy://example.org/a",
             // The web's and the desktop's.
             "qrc:/a.mp4",
             "about:blank",
             "javascript:1",
             "mailto:a@example.org",
             "blob:abc",
             "magnet:?xt=urn:btih:0",
             "ws://example.org/a",
             "http+unix://socket/a",
             "httpx://a/b",
             // No scheme: a path below wherever the program happened to start.
             "a.mp4",
             "./a.mp4",
             "../a.mp4",
             "/films/a.mp4",
             "//example.org/a.mp4",
             "?a",
             "#a",
             "~",
             // Nowhere to connect to.
             "http:",
             "http://",
             "http:///a.mp4",
             "http:/a.mp4",
             "http:a.mp4",
             "https://:443/a",
             "udp://",
             "udp://:1234",
             "rtsp:///a",
             "http://exa mple.org/",
             "http://a:99999/",
             "http://[::1/a",
             "http://%00/",
             // Another machine's files.
             "file://server/share/a.mkv",
             "file:a.mkv",
             "file:",
             "file:///a%00.mkv",
             // Folders.
             "file:///",
             "file:///tmp",
             "file:///tmp/.",
         })
        QTest::newRow(address) << QUrl(QString::fromUtf8(address));
    QTest::newRow("local file without a name") << QUrl::fromLocalFile(QString());
    QTest::newRow("relative local file") << QUrl::fromLocalFile(QStringLiteral("a.mkv"));
    QTest::newRow("engine scheme as a local file")
        << QUrl::fromLocalFile(QStringLiteral("edl://a.mkv"));
}

void TestMediaAddress::refused()
{
    QFETCH(const QUrl, url);
    QVERIFY(!engineAddress(url));
}

void TestMediaAddress::hugeAddress()
{
    const QByteArray path(1'000'000, 'a');
    QCOMPARE(engineAddress(QUrl(QStringLiteral("http://example.org/") + QString::fromLatin1(path))),
        QByteArray("http://example.org/") + path);
    QCOMPARE(engineAddress(QUrl::fromLocalFile(QLatin1Char('/') + QString::fromLatin1(path))),
        '/' + path);
}

QTEST_GUILESS_MAIN(TestMediaAddress)
#include "tst_media_address.moc"
