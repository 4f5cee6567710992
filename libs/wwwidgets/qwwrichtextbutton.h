#pragma once

#include <QPushButton>

#include <functional>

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

    // A face made from a text that may be too long for the button: the face
    // of the whole text where it fits the face's room, else the face of the
    // longest start of it that fits followed by "\u2026", so that its last
    // visible line ends visibly. Made again when the button is shown and
    // when its size or font changes (hidden, it holds the whole text's
    // face); setHtml and setText end it.
    using FaceMaker = std::function<QString(const QString& text)>;
    void setFittedFace(const QString& text, const FaceMaker& face);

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
    void fitFace();
    bool faceFits() const;

    QTextDocument* m_document;
    QString m_fittedText;
    FaceMaker m_faceMaker;
    QSize m_fittedRoom;
    QFont m_fittedFont;
    mutable QString m_hintHtml;
    mutable QFont m_hintFont;
    mutable QSize m_hintText;
};
