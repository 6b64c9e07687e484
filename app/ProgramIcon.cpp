#include "app/ProgramIcon.h"

#include <QApplication>
#include <QIcon>
#include <QString>

void SetProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) icon.addFile(QStringLiteral(":/icons/zeptra-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
}
