#pragma once
// The fixture of a Qt Test program whose rows work on files: a fresh folder
// for each row, so that files one row leaves behind cannot help another.
// Each program derives its test class from RowFolderTest; one that needs
// more before each row writes its own init() that calls FreshRow() first.
#include <QDir>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace testfiles {

class RowFolderTest : public QObject {
    Q_OBJECT

protected:
    // Makes the folder of the running test function and row, empty, inside
    // the scratch folder, and makes it dir; false when it cannot be made.
    // Named after the function and the row's data tag, so a failing row's
    // files are found by its name.
    bool FreshRow() {
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (const char* tag = QTest::currentDataTag(); tag != nullptr && *tag != '\0') {
            name += QLatin1Char('-') + QString::fromUtf8(tag);
        }
        // A tag is any text: keep it one harmless name inside the scratch
        // folder (no "/", no ".." of its own: the function's name comes first).
        for (QChar& c : name) {
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.')) c = QLatin1Char('_');
        }
        dir = scratch_.path() + QLatin1Char('/') + name;
        QDir(dir).removeRecursively();
        return scratch_.isValid() && QDir().mkpath(dir);
    }

    // A file in the current row's folder.
    QString At(const QString& name) const { return dir + QLatin1Char('/') + name; }

    // The folder that holds every row's, removed with them at the end.
    QString Scratch() const { return scratch_.path(); }

private:
    QTemporaryDir scratch_;

protected:
    // The current row's folder.
    QString dir;

private slots:
    void init() { QVERIFY(FreshRow()); }
};

}  // namespace testfiles
