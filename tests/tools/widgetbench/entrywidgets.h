/*
 * Two entry widgets that write the captions, steps and infos they are handed into calls, as short
 * strings in the order of arrival, so that a test can compare the whole list. Text set with
 * setFieldText is kept apart from that record and comes back unchanged from getFieldText. The
 * remaining slots are empty and only satisfy the interfaces.
 */
#pragma once

#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>

#include <QFileInfo>
#include <QStringList>

// Entry widgets that write down what the bases make them do.
class TextEntry : public AbstractWgtPaymentText
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(int limit MEMBER m_limit)
public:
    QStringList calls;
    QString text;
    // Read and written straight through the title and limit properties; no signal tells of a
    // change.
    QString m_title = QStringLiteral("first");
    int m_limit = 3;

public slots:
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void setFieldCaption(QString caption) override { calls << "caption " + caption; }
    void setStep(qint32 number, qint32 count) override { calls << QStringLiteral("step %1 %2").arg(number).arg(count); }
    void setFieldLimits(QString, int) override {}
    void setFieldText(QString t) override { text = t; }
    QString getFieldText() override { return text; }
    void enableNextButton(bool) override {}
    void updateTranslation() override {}
};

class NumberEntry : public AbstractWgtPaymentNumber
{
    Q_OBJECT
public:
    QStringList calls;
    QString text;

public slots:
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void setFieldCaption(QString caption) override { calls << "caption " + caption; }
    void setStep(qint32 number, qint32 count) override { calls << QStringLiteral("step %1 %2").arg(number).arg(count); }
    void setFieldLimits(QString, int) override {}
    void setFieldText(QString t) override { text = t; }
    QString getFieldText() override { return text; }
    void enableNextButton(bool) override {}
    void updateTranslation() override {}
    void setButtonsText(QString, QString) override {}
    void setButtonsState(bool, bool, bool, bool) override {}
    void setKeyboardType(int) override {}
    // Records only that the call came, not the markup it brought.
    void setHtmlInfo(QString) override { calls << "html"; }
    void setTextInfo(QString name, QString logo, QString) override
    {
        // The logo's directory is dropped, so the record does not depend on where the files lie:
        // name "A" with "/x/y/a.png" gives "info A a.png".
        calls << "info " + name + " " + QFileInfo(logo).fileName();
    }
    void showAdminButton(bool) override {}
};
