/*
 * Fetches the beginning of a small web resource while the caller waits in a local event loop, then
 * reads the text as a decimal number so that two versions can be compared. newest_version rests on
 * fetch_first_bytes, and is_newer_version on version_number. A fetch, decoding or parsing failure
 * ends as version 1 rather than as an error for the caller, and nothing is kept between calls.
 */
#include "frontend/version_check.h"

#include <memory>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include "toolkit/generation_error.h"
#include "toolkit/numbers.h"
#include "toolkit/text_scan.h"

namespace sortiemill::gui {

std::optional<QByteArray> fetch_first_bytes(const std::string& url, qsizetype count,
                                            std::chrono::milliseconds timeout) {
    // Strict mode refuses malformed text instead of repairing it. A relative address such as
    // "version.txt" still parses as valid, which is why the scheme is tested too.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty()) return std::nullopt;

    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    // Declared after the manager, so it is destroyed first, while the manager that is its parent
    // still exists.
    std::unique_ptr<QNetworkReply> reply(network.get(request));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Enough bytes are enough: there is no need to wait for the rest of a long answer.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (reply->bytesAvailable() >= count) loop.quit();
    });
    // The transfer timeout above starts again whenever data arrives; this timer limits the whole
    // wait, even for an answer that trickles in.
    deadline.start(timeout);
    // A reply that has already finished will not signal again, so entering the loop would only
    // wait for the deadline.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    const bool enough = reply->bytesAvailable() >= count;
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool error_status = status.isValid() && (status.toInt() < 200 || status.toInt() >= 300);
    // The last test catches the deadline: too few bytes and still unfinished. A finished short
    // answer passes, so "1.2" is accepted when four bytes were asked for.
    if (failed || error_status || (!enough && !reply->isFinished())) {
        reply->abort();
        return std::nullopt;
    }
    QByteArray bytes = reply->read(count);
    reply->abort();
    return bytes;
}

std::string newest_version(const std::string& url, std::chrono::milliseconds timeout) {
    const std::optional<QByteArray> bytes = fetch_first_bytes(url, 4, timeout);
    if (!bytes) return "1";
    // Stateless decoding reports a character cut in half by the four-byte limit as an error
    // instead of holding it back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*bytes);
    if (utf8.hasError()) return "1";
    return text.toStdString();
}

double version_number(std::string_view version) {
    try {
        // Blanks and line ends around the number (a version file "1.2\n") do not count.
        const std::string_view number = trim(version);
        if (number.empty()) return 1.0;
        return parse_decimal(number, "version");
    } catch (const GenerationError&) {
        return 1.0;
    }
}

bool is_newer_version(std::string_view newest, std::string_view current) {
    // Versions compare as decimal fractions, not part by part: "1.25" is below "1.3". Equal
    // numbers are not newer, so two unreadable texts, both 1, give false.
    return version_number(newest) > version_number(current);
}

}  // namespace sortiemill::gui
