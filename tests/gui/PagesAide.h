#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records the pages the desktop is asked to open instead of starting a browser, for as long
// as the object lives.
class PagesAide : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    PagesAide();
    ~PagesAide() override;

public slots:
    void noter(const QUrl& url);
};
