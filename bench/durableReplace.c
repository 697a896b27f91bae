/* tessaril-bench-replace copy|readwrite SOURCE TARGET: replaces TARGET with a
 * copy of SOURCE as safely as an Add replaces its document, and with nothing
 * else: a temporary file beside TARGET, filled either in the kernel
 * (copy_file_range) or through a page-aligned buffer (read and write), each
 * few megabytes sent to disk as they come and synced in the background as the
 * Add does (not on tmpfs or ramfs, as the Add does not), then fsync, rename
 * over TARGET and
 * fsync of the folder. The least any durable replacement of such a file
 * costs: the floor that bench/run shows beside the Add. */
#define _GNU_SOURCE
#include <aio.h>
#include <errno.h>
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <linux/magic.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

enum { kBufferSize = 128 << 10, kWriteBehindSize = 4 << 20, kPageSize = 4096 };

static void fail(const char* what, const char* path) {
    fprintf(stderr, "tessaril-bench-replace: %s %s: ", what, path);
    perror(NULL);
    exit(1);
}

/* The sync under way in the background, if any; none where the file system
 * keeps its files in memory alone. */
static struct aiocb backgroundSync;
static int backgroundSyncUnderWay;
static int writesBehind;

static void finishBackgroundSync(const char* path) {
    const struct aiocb* const requests[] = {&backgroundSync};
    if (!backgroundSyncUnderWay) {
        return;
    }
    while (aio_error(&backgroundSync) == EINPROGRESS) {
        (void)aio_suspend(requests, 1, NULL);
    }
    backgroundSyncUnderWay = 0;
    if (aio_return(&backgroundSync) != 0) {
        errno = aio_error(&backgroundSync);
        fail("cannot sync", path);
    }
}

/* Asks the kernel to start writing what has come so far, and to sync it in
 * the background unless a sync is under way. */
static void writeBehind(int fd, off_t* sinceWriteback, size_t count, const char* path) {
    *sinceWriteback += (off_t)count;
    if (!writesBehind || *sinceWriteback < kWriteBehindSize) {
        return;
    }
    *sinceWriteback = 0;
    (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (backgroundSyncUnderWay && aio_error(&backgroundSync) == EINPROGRESS) {
        return;
    }
    finishBackgroundSync(path);
    memset(&backgroundSync, 0, sizeof backgroundSync);
    backgroundSync.aio_fildes = fd;
    backgroundSyncUnderWay = aio_fsync(O_DSYNC, &backgroundSync) == 0;
}

static void copyInTheKernel(int from, int to, const char* path) {
    off_t sinceWriteback = 0;
    for (;;) {
        const ssize_t count = copy_file_range(from, NULL, to, NULL, kWriteBehindSize, 0);
        if (count < 0) {
            fail("cannot copy to", path);
        }
        if (count == 0) {
            return;
        }
        writeBehind(to, &sinceWriteback, (size_t)count, path);
    }
}

static void copyThroughABuffer(int from, int to, const char* path) {
    char* buffer = aligned_alloc(kPageSize, kBufferSize);
    off_t sinceWriteback = 0;
    if (!buffer) {
        fail("no memory for", path);
    }
    for (;;) {
        const ssize_t count = read(from, buffer, kBufferSize);
        if (count < 0) {
            fail("cannot read for", path);
        }
        if (count == 0) {
            break;
        }
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = write(to, buffer + done, (size_t)(count - done));
            if (written <= 0) {
                fail("cannot write", path);
            }
            done += written;
        }
        writeBehind(to, &sinceWriteback, (size_t)count, path);
    }
    free(buffer);
}

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[1], "copy") != 0 && strcmp(argv[1], "readwrite") != 0)) {
        fprintf(stderr, "usage: tessaril-bench-replace copy|readwrite SOURCE TARGET\n");
        return 2;
    }
    const char* source = argv[2];
    const char* target = argv[3];
    char temporary[4096];
    char folder[4096];
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", target);
    snprintf(folder, sizeof folder, "%s", target);
    const int from = open(source, O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        fail("cannot open", source);
    }
    const int to = mkostemp(temporary, O_CLOEXEC);
    if (to < 0) {
        fail("cannot make a temporary file for", target);
    }
    struct statfs fileSystem;
    writesBehind = fstatfs(to, &fileSystem) != 0 ||
                   (fileSystem.f_type != TMPFS_MAGIC && fileSystem.f_type != RAMFS_MAGIC);
    if (strcmp(argv[1], "copy") == 0) {
        copyInTheKernel(from, to, temporary);
    } else {
        copyThroughABuffer(from, to, temporary);
    }
    finishBackgroundSync(temporary);
    if (fsync(to) != 0) {
        fail("cannot sync", temporary);
    }
    close(to);
    close(from);
    if (rename(temporary, target) != 0) {
        fail("cannot rename over", target);
    }
    const int folderFd = open(dirname(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || fsync(folderFd) != 0) {
        fail("cannot sync the folder of", target);
    }
    close(folderFd);
    return 0;
}
