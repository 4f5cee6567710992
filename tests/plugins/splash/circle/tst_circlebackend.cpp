// Which scene graph backend the attract screen draws with: Qt Quick's
// software one where OpenGL is a software rasteriser (Xvfb here) or missing,
// unless the process already shows Qt Quick (its backend is then fixed) or
// the operator chose one.
#include "scenebackend.h"

#include <support/childoutput.h>
#include <support/xvfbdisplay.h>

#include <QProcess>
#include <QTest>

class tst_CircleBackend : public QObject
{
    Q_OBJECT
private:
    XvfbDisplay m_display;

    // What the scene host said, as key -> value lines, and under "errors"
    // what it wrote on its error channel.
    void runHost(const QStringList& arguments, const QProcessEnvironment& env, QHash<QString, QString>* said)
    {
        QProcess host;
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ChildOutput::watch(host);
        host.start(QStringLiteral(CIRCLE_SCENE_HOST), arguments);
        QVERIFY2(host.waitForFinished(120000) && host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
                 qPrintable(ChildOutput::ending(host, QStringLiteral("the scene host"))));
        for (const QString& line : QString::fromLocal8Bit(host.readAllStandardOutput()).split('\n')) {
            const int space = line.indexOf(' ');
            if (space > 0)
                said->insert(line.left(space), line.mid(space + 1));
        }
        said->insert(QStringLiteral("errors"), ChildOutput::tail(host));
    }

private slots:
    void isSoftwareRenderer_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("swrast") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("SWR") << QByteArray("Gallium 0.4 on SWR") << true;
        QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        // radeonsi names the LLVM it compiles shaders with.
        QTest::newRow("radeonsi") << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)")
                                  << false;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1050/PCIe/SSE2") << false;
        QTest::newRow("virgl") << QByteArray("virgl (Intel(R) HD Graphics 630)") << false;
    }
    void isSoftwareRenderer()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(SceneBackend::isSoftwareRenderer(renderer), software);
    }

    void initTestCase()
    {
        if (XvfbDisplay::available())
            QVERIFY(m_display.start(QSize(1024, 768)));
    }

    void backendOnADisplayWithoutGpu_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("quickBackend");   // QT_QUICK_BACKEND, empty: unset
        QTest::addColumn<QString>("backend");
        QTest::newRow("chosen by the scene") << QStringList() << QString() << "software";
        QTest::newRow("chosen by the operator") << QStringList() << "software" << "software";
        // Another's Qt Quick window came first: the process's backend stands.
        QTest::newRow("Qt Quick shown before") << QStringList{"--quick-first"} << QString() << "opengl";
    }
    void backendOnADisplayWithoutGpu()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, quickBackend);
        QFETCH(QString, backend);
        if (m_display.name().isEmpty())
            QSKIP("Xvfb missing");
        QProcessEnvironment env = m_display.environment();
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        env.remove(QStringLiteral("QMLSCENE_DEVICE"));
        if (!quickBackend.isEmpty())
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), quickBackend);
        QHash<QString, QString> said;
        runHost(arguments, env, &said);
        if (QTest::currentTestFailed())
            return;
        const QString renderer = said.value(QStringLiteral("renderer"));
        if (renderer != QLatin1String("none") && !SceneBackend::isSoftwareRenderer(renderer.toLatin1()))
            QSKIP("this display's OpenGL is a GPU's");
        if (backend == QLatin1String("opengl") && renderer == QLatin1String("none"))
            QSKIP("no OpenGL on this display");
        QCOMPARE(said.value(QStringLiteral("backend")), backend);
        // Nothing asked for a backend once the process's was fixed.
        QVERIFY2(!said.value(QStringLiteral("errors")).contains(QLatin1String("already initialized")),
                 qPrintable(said.value(QStringLiteral("errors"))));
    }
};

QTEST_MAIN(tst_CircleBackend)
#include "tst_circlebackend.moc"
