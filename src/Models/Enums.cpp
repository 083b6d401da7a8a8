/*
 * Gives themes and large-file kinds their display texts, looked up through L10n at each call and
 * separate from the raw values used in JSON.
 */
#include "Models/Enums.h"

#include "Models/L10n.h"

QString label(AppTheme theme)
{
    // Without a default case, a compiler that checks enum switches can report a new theme that has
    // no text.
    switch (theme) {
    case AppTheme::light: return L10n::tr("Light");
    case AppTheme::dark: return L10n::tr("Dark");
    case AppTheme::system: return L10n::tr("Auto");
    }
    return {};
}

QString label(LargeFileKind kind)
{
    switch (kind) {
    case LargeFileKind::aiModel: return L10n::tr("AI model");
    case LargeFileKind::movie: return L10n::tr("Movie");
    case LargeFileKind::diskImage: return L10n::tr("Disk image");
    case LargeFileKind::archive: return L10n::tr("Archive");
    case LargeFileKind::document: return L10n::tr("Document");
    case LargeFileKind::installer: return L10n::tr("Installer");
    case LargeFileKind::image: return L10n::tr("Image");
    case LargeFileKind::log: return L10n::tr("Log");
    case LargeFileKind::audio: return L10n::tr("Audio");
    case LargeFileKind::file: return L10n::tr("File");
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return {};
}
