// Picture files as the program opens them, with or without the picture
// reader loaded: the reader's library and the program share these.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

#include "picture_reader.h"

// Opens a regular file for reading, as the puzzle files are: the open cannot
// block (O_NONBLOCK) and the kind is taken from the open file, so a FIFO
// without a writer or a folder is refused at once. -1 when it is none.
int openRegularFile(const QString& path, struct stat& info);

// Reads up to bytes.size() bytes and cuts bytes to what came; false on a
// read error.
bool readUpTo(int fd, QByteArray& bytes);
