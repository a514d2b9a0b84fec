/*
 * Turns an errno into a message: the disk-full family is tested first, so ENOSPC, EFBIG and EDQUOT
 * share one Korean text, then a few more get Korean texts, and the rest take strerror decoded in
 * the local 8-bit encoding.
 */
#include "fileerror.h"

#include <cerrno>
#include <cstring>

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

QString FileErrorText(int error)
{
    if (IsDiskFullError(error))
        return QStringLiteral("디스크 공간이 부족합니다");
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("사용 권한이 없습니다");
    case EROFS:
        return QStringLiteral("읽기 전용 파일 시스템입니다");
    case EISDIR:
        return QStringLiteral("같은 이름의 폴더가 있습니다");
    case ELOOP:
        return QStringLiteral("링크가 순환하거나 너무 많이 이어져 있습니다");
    case EPIPE:
        return QStringLiteral("받는 쪽이 연결을 끊었습니다");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("경로를 찾을 수 없습니다");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}
