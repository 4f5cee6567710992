#pragma once

#include <defaultforms.h>

#include <common/pluginsinterface.h>

#include <QFileInfo>

// The root object of one of the default skin's plug-in files: the shared
// factory with the build's own resource-file prefix, layout kind and
// encashment style sheet.
template <int Option>
class DefaultSkinRoot : public DefaultForms, public PluginsInterface
{
public:
    static_assert(Option == AbstractForms::Default1280x1024 || Option == AbstractForms::Default1024x768,
                  "a default skin layout");

    // Skin files are named "<plug-in>_<part>_<style>.rcc"; only the file
    // name counts, with case, and only the last suffix.
    bool isOwnResourceFile(QString path) override
    {
        const QFileInfo info(path);
        return info.fileName().startsWith(prefix()) && info.suffix() == QLatin1String("rcc");
    }
    int skinOption() override { return Option; }
    QString encashmentStyleSheetPath() override
    {
        return Option == Default1024x768 ? QStringLiteral(":/stylesheet/encashment_style_15.qs")
                                         : QStringLiteral(":/stylesheet/encashment_style_17.qs");
    }
    int pluginType() override { return PluginsInterface::Forms; }

private:
    static QString prefix()
    {
        return Option == Default1024x768 ? QStringLiteral("q1024x768_") : QStringLiteral("qdefault_");
    }
};
