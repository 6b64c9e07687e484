/*
 * Loads five sizes into one icon, so Qt can pick the closest fit.
 */
#include "app/ProgramIcon.h"

#include <QIcon>
#include <QString>
#include <QWidget>

void SetProgramIcon(QWidget* mainWindow) {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) icon.addFile(QStringLiteral(":/icons/zeptra-%1.png").arg(size));
    mainWindow->setWindowIcon(icon);
}
