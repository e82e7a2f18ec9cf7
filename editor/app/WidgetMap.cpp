#include "WidgetMap.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace editor {
namespace {

QString caption(const QWidget& widget) {
    if (widget.isWindow()) return widget.windowTitle();
    for (const char* property : {"text", "plainText"}) {
        const QVariant text = widget.property(property);
        if (text.canConvert<QString>() && !text.toString().isEmpty()) return text.toString();
    }
    return widget.toolTip();
}

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
}

void writeMap(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible()) continue;
        const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        file.write(QStringLiteral("%1\t%2\t%3\t%4 %5 %6 %7\n")
                       .arg(oneLine(widget->objectName()), QString::fromLatin1(widget->metaObject()->className()),
                            oneLine(caption(*widget)))
                       .arg(rect.x())
                       .arg(rect.y())
                       .arg(rect.width())
                       .arg(rect.height())
                       .toUtf8());
    }
    file.commit();
}

}  // namespace

void installWidgetMap() {
    const QString path = qEnvironmentVariable("QUILLON_WIDGET_MAP");
    if (path.isEmpty()) return;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [path] {
        if (!QFile::exists(path)) writeMap(path);
    });
    poll->start(200);
}

}  // namespace editor
