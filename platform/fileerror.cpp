#include "fileerror.h"

#include <cerrno>
#include <cstring>

QString FileErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QStringLiteral("디스크 공간이 부족합니다");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("사용 권한이 없습니다");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("경로를 찾을 수 없습니다");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}
