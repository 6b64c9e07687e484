#pragma once
// A fresh folder for each row of a Qt Test table: files one row leaves
// behind cannot help another.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace testfiles {

class RowFolders {
public:
    // Makes the folder of the running test function and row, empty, inside
    // the scratch folder, and makes it the current one; false when it cannot
    // be made. Named after the function and the row's data tag, so a failing
    // row's files are found by its name.
    bool Fresh() {
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (const char* tag = QTest::currentDataTag(); tag != nullptr && *tag != '\0') {
            name += QLatin1Char('-') + QString::fromUtf8(tag);
        }
        // A tag is any text: keep it one harmless name inside the scratch
        // folder (no "/", no ".." of its own: the function's name comes first).
        for (QChar& c : name) {
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.')) c = QLatin1Char('_');
        }
        current_ = scratch_.path() + QLatin1Char('/') + name;
        QDir(current_).removeRecursively();
        return scratch_.isValid() && QDir().mkpath(current_);
    }

    // The current row's folder, and a file in it.
    const QString& Path() const { return current_; }
    QString At(const QString& name) const { return current_ + QLatin1Char('/') + name; }

    // The folder that holds every row's, removed with them at the end.
    QString Scratch() const { return scratch_.path(); }

private:
    QTemporaryDir scratch_;
    QString current_;
};

}  // namespace testfiles
