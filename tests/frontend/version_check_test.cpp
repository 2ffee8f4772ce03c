/*
 * Checks how version texts are compared, how the newest one is fetched over HTTP, and which banner
 * the window shows as a result. A small server in the same process plays the web site, so its
 * replies go out only while the code under test lets Qt events run. The tests build on each other:
 * comparison first, then fetching with its fallback of "1", then the banner, which depends on
 * both.
 */
#include <QTcpServer>
#include <QTcpSocket>

#include "frontend/header_frame.h"
#include "frontend/version_check.h"
#include "frontend/window_test_support.h"

namespace sortiemill::gui::test {
namespace {

using namespace std::chrono_literals;

// A one-answer web server on the loopback address, served by the test's own event loop.
class LocalServer {
public:
    // `answer` is sent whole to every request; an empty answer keeps the connection silent.
    explicit LocalServer(QByteArray answer) : answer_(std::move(answer)) {
        // Without a port argument the system picks a free one, so servers cannot collide; url()
        // reads it back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (!answer_.isEmpty()) socket->write(answer_);
                });
            }
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/version.txt"; }

private:
    QByteArray answer_;
    // Declared after answer_ and so destroyed first: the handlers end while the bytes they send
    // still exist.
    QTcpServer server_;
};

QByteArray http_answer(const QByteArray& status, const QByteArray& body) {
    // The length counts bytes and tells the client where the body ends, since the server leaves
    // the socket open.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body;
}

TEST(VersionCheck, VersionsCompareAsNumbersAndTextThatIsNoNumberCountsAsOne) {
    const struct {
        const char* newest;
        const char* current;
        bool newer;
    } cases[] = {
        {"1.1", "1.0", true},   {"1.0", "1.0", false}, {"2", "10", false}, {"10", "9.5", true},
        {"1", "0.9", true},     {"1", "1", false},     {"1.2\n", "1.1", true}, {"v2.0", "0.5", true},
        {"v2.0", "1.5", false}, {"3", "latest", true}, {"", "0.5", true},  {"0.8", "", false},
    };
    // "v2.0" counts as 1, so it beats 0.5 but not 1.5; "2" against "10" would come out wrong if
    // compared as text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("newest \"") + c.newest + "\", current \"" + c.current + "\"");
        EXPECT_EQ(is_newer_version(c.newest, c.current), c.newer);
    }
}

TEST(VersionCheck, TheNewestVersionIsTheFirstFourBytesOrOneOnAnyFailure) {
    const struct {
        const char* name;
        QByteArray answer;
        std::string newest;
    } cases[] = {
        {"a version file", http_answer("200 OK", "2.55\r\nchanges follow"), "2.55"},
        {"a short file", http_answer("200 OK", "3\n"), "3\n"},
        {"a missing file", http_answer("404 Not Found", "1234"), "1"},
        {"four bytes that are no UTF-8", http_answer("200 OK", "\xff\xfe\x31\x32"), "1"},
        {"a character cut in half", http_answer("200 OK", "1.0\xc3\xa9"), "1"},
        {"no answer at all", QByteArray(), "1"},
    };
    // "1.0" plus a two-byte character is five bytes: the cut at four splits the character, which
    // leaves invalid UTF-8 and gives "1".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server(c.answer);
        EXPECT_EQ(newest_version(server.url(), 500ms), c.newest);
    }
    EXPECT_EQ(newest_version("http://127.0.0.1:9/version.txt", 500ms), "1");  // nobody listens
    EXPECT_EQ(newest_version("not an address", 500ms), "1");
}

class HeaderFrameTest : public WindowTest {};

TEST_F(HeaderFrameTest, TheBannerAnnouncesANewerPublishedVersion) {
    LocalServer newer(http_answer("200 OK", "1.25"));
    const struct {
        const char* name;
        std::string version_url;
        const char* version;
        const char* banner;
    } cases[] = {
        {"a newer version published", newer.url(), "1.2", ".\\media\\version.png"},
        {"this version is the newest", newer.url(), "1.25", ".\\media\\header.png"},
        {"no network, version above 1", "http://127.0.0.1:9/v", "1.5", ".\\media\\header.png"},
        {"no network, version below 1", "http://127.0.0.1:9/v", "0.9", ".\\media\\version.png"},
    };
    // Without a network the newest version counts as 1, which is above 0.9 but below 1.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile settings = window_settings();
        settings.set("DEFAULT", "version_url", c.version_url);
        settings.set("DEFAULT", "version", c.version);
        write_settings(settings);
        EXPECT_EQ(open_window().header_frame->banner_image(), c.banner);
    }
}

}  // namespace
}  // namespace sortiemill::gui::test
