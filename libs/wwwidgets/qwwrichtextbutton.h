#pragma once

#include <QPushButton>

class QTextDocument;

// A push button whose face is a rich-text (HTML) document. Style sheets
// address it by its class name and by dynamic properties; a changed dynamic
// property re-polishes the button, so "[isGroup=\"true\"]" rules follow it.
class QwwRichTextButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString html READ html WRITE setHtml)
public:
    explicit QwwRichTextButton(QWidget* parent = nullptr);
    ~QwwRichTextButton() override;

    QString html() const;
    // The face as plain text (markup shown as it stands).
    QString text() const;
    QTextDocument* document() const { return m_document; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setHtml(const QString& html);
    void setText(const QString& text);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QRect faceRect() const;
    void faceChanged();

    QTextDocument* m_document;
};
