#pragma once

#include <QWidget>

// The start page: logo, advert strip and the content frame that holds the
// current customer page.
class AbstractWgtMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtMainForm(QWidget* parent = nullptr);

    virtual void setVisibleLogo(bool visible);
    // Shows a page (image true: an image file) in the advert strip.
    virtual void setMainPage(QString path, bool image) = 0;
    // Shows the logo image; an empty path hides the logo.
    virtual void setLogoPixmap(QString path) = 0;
    virtual void setContentWidget(QWidget* widget) = 0;
    // The advert page of the strip: an image file is shown as an image, any
    // other file as a page; a missing file leaves the strip alone.
    virtual void setAdvertPath(QString path);

    void setLogo(QString path);

    QString logo() const { return m_logo; }
    QString advertPath() const { return m_advertPath; }
    bool isLogoVisible() const { return m_logoVisible; }

private:
    QString m_logo;
    QString m_advertPath;
    bool m_logoVisible;
};
