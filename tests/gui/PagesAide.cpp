/*
 * Registers itself as the handler for file URLs, so opened help pages land in urls rather than a
 * browser, and unregisters on destruction.
 */
#include "PagesAide.h"

#include <QDesktopServices>

PagesAide::PagesAide() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "noter");
}

PagesAide::~PagesAide() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void PagesAide::noter(const QUrl& url) {
    urls << url;
}
