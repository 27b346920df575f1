/*
 * A placeholder design surface: a centred, wrapped notice fills its area on the base background,
 * and it holds no document.
 */
#include "documents/UnavailableDesignSurface.h"

#include <QLabel>
#include <QVBoxLayout>

UnavailableDesignSurface::UnavailableDesignSurface(QWidget* parent) : DesignSurface(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* notice = new QLabel(Notice(), this);
    notice->setObjectName(QStringLiteral("DesignNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
}

QString UnavailableDesignSurface::Notice() {
    return tr("The Design view is not available: this copy of Tamvex has no design editor.\n\n"
              "Your document is unchanged. Edit it in the Document Source view, and see it in the Web View.");
}

// The html is dropped; queuing DocumentComplete delivers it after this call returns, not from
// inside it.
void UnavailableDesignSurface::SetDocumentHTML(const QString&) {
    // The view waits for the load to end before it shows the surface.
    QMetaObject::invokeMethod(this, &DesignSurface::DocumentComplete, Qt::QueuedConnection);
}
