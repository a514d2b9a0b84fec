#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Pictures of windows for a person to look at, kept in $ONDRIX_SHOT_DIR when it is set and not
// taken otherwise. Qt only, so a project built against the installed control library can use
// it too. True when the picture was kept or none was asked for.
inline bool shotsWanted()
{
    return qEnvironmentVariableIsSet("ONDRIX_SHOT_DIR");
}

inline bool saveShot(const QImage &image, const QString &name)
{
    if (!shotsWanted())
        return true;
    const QString dir = qEnvironmentVariable("ONDRIX_SHOT_DIR");
    QDir().mkpath(dir);
    return image.save(dir + QLatin1Char('/') + name);
}

inline bool saveShot(QWidget *w, const QString &name)
{
    return !shotsWanted() || saveShot(w->grab().toImage(), name);
}
