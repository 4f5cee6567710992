#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QTabWidget;
class Tester;

// One registered tester.
struct TesterEntry
{
    Tester* tester = nullptr;
    qint32 serial = 0;        // how many entries the registry had made, this one included
    int tabIndex = -1;        // the tester's tab in the registry's tab widget
    QObject* object = nullptr; // watched for its destruction; not owned
};

// The registry of the process: one tab per tester, keyed by a name; a tester
// goes with its object.
class Testers : public QWidget
{
    Q_OBJECT
public:
    static Testers* instance();

    explicit Testers(QWidget* parent = nullptr);
    ~Testers() override;

    // A tester with the properties view for the object, in a tab titled with
    // the name; the tab window is shown. A known name keeps its entry.
    void addTester(QObject* object, const QString& name);
    // As addTester, but a known name gets a new tester in its tab.
    void replaceTester(QObject* object, const QString& name);

    QHash<QString, TesterEntry> entries() const { return m_testers; }
    QTabWidget* tabWidget() const { return m_tabWidget; }

private slots:
    void onDestroyed(QObject* object);

private:
    TesterEntry makeEntry(QObject* object, const QString& name, int tabIndex);
    void watch(QObject* object);

    QHash<QString, TesterEntry> m_testers;
    QTabWidget* m_tabWidget;
    qint32 m_made;
};
