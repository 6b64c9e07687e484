// An exception that leaves an event handler ends in the error box, through
// the application's last net, and the program goes on: the box says what
// the error knows.
#include <QEvent>
#include <QObject>
#include <QtTest>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "UiTestSupport.h"
#include "core/base/Errors.h"
#include "ui/ZeptraApplication.h"

namespace {

// An object whose event handler throws what it is given.
class Thrower : public QObject {
public:
    // The callable is only stored here. It runs, and throws, when a User event reaches event().
    explicit Thrower(std::function<void()> raise) : raise_(std::move(raise)) {}
    bool event(QEvent* e) override {
        // Only QEvent::User raises. Other events take QObject's normal path, so the object
        // otherwise behaves as a plain QObject.
        if (e->type() != QEvent::User) return QObject::event(e);
        raise_();
        return true;
    }

private:
    std::function<void()> raise_;
};

// Its what() is an empty string, not a null pointer, so a box built from it alone would have
// nothing to say.
class NoText : public std::exception {
public:
    const char* what() const noexcept override { return ""; }
};

}  // namespace

class TestHandlerGuard : public QObject {
    Q_OBJECT
private slots:
    void showsWhatTheErrorKnows_data() {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("text");
        const QString unknown = QStringLiteral("不明なエラーが発生しました.");
        // The thrown texts carry no full stop, but the box shows one after them: "__n is 5"
        // becomes "__n is 5.".
        QTest::newRow("the program's own error") << std::function<void()>([] { throw zeptra::EWriteError(); })
                                                 << QStringLiteral("ストリームへの書き込みエラー.");
        QTest::newRow("a standard error")
            << std::function<void()>([] { throw std::runtime_error("vector::_M_range_check: __n is 5"); })
            << QStringLiteral("vector::_M_range_check: __n is 5.");
        // The text of what() is left to the standard library, and this row expects the wording
        // "std::bad_alloc".
        QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                       << QStringLiteral("std::bad_alloc.");
        QTest::newRow("a standard error without text") << std::function<void()>([] { throw NoText(); }) << unknown;
        // An int has no what(), so a handler for std::exception alone would miss it.
        QTest::newRow("not an exception class") << std::function<void()>([] { throw 42; }) << unknown;
    }
    void showsWhatTheErrorKnows() {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, text);
        Thrower thrower(raise);
        uitest::ModalWatcher boxes;
        QEvent event(QEvent::User);
        // sendEvent delivers before it returns, so the box opens and closes inside this call. The
        // watcher must therefore exist before it.
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].objectName, QStringLiteral("ErrorBox"));
        QCOMPARE(boxes.seen[0].text, text);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    }
};

int main(int argc, char** argv) {
    // Qt reads the platform choice while the application object is constructed, so it must be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zeptra::ui::ZeptraApplication app(argc, argv);
    TestHandlerGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_handler_guard.moc"
