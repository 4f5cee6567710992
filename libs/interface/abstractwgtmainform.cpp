#include "abstractwgtmainform.h"

#include <QFileInfo>
#include <QImageReader>

AbstractWgtMainForm::AbstractWgtMainForm(QWidget* parent)
    : QWidget(parent), m_logoVisible(true)
{
}

void AbstractWgtMainForm::setVisibleLogo(bool visible)
{
    m_logoVisible = visible;
    setLogoPixmap(visible ? m_logo : QString());
}

void AbstractWgtMainForm::setLogo(QString path)
{
    m_logo = path;
    if (m_logoVisible)
        setLogoPixmap(path);
}

void AbstractWgtMainForm::setAdvertPath(QString path)
{
    m_advertPath = path;
    QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return;
    const QByteArray suffix = info.suffix().toLower().toUtf8();
    setMainPage(info.absoluteFilePath(), QImageReader::supportedImageFormats().contains(suffix));
}
