/*
 * Starts the shooting quiz the way any host program would: loads the game
 * library by path, builds the row list and calls its one function, _load.
 *
 *   gamelaunch [--lib PATH] [--play-for SECONDS] TABLE ROW...
 *   gamelaunch [--lib PATH] [--play-for SECONDS] TABLE --random N
 *
 * TABLE is 1 (small cars), 2 (passenger vehicles) or 3 (goods vehicles).
 * --random N plays N different rows of the table drawn at random.
 * --lib defaults to libveltgame.so beside this program.
 * --play-for ends the game after that many seconds as if Esc were pressed
 * (for demonstrations and unattended checks).
 *
 * Exit status: 0 when _load returned 1, 1 when it returned anything else,
 * 2 for a usage or loading error.
 */
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>

typedef int32_t (*LoadFunction)(int32_t *rowNumbers, int32_t rowCount, int32_t tableNo);

enum { kMaxRows = 1299 };

static void usage(void)
{
    fprintf(stderr,
            "usage: gamelaunch [--lib PATH] [--play-for SECONDS] TABLE ROW...\n"
            "       gamelaunch [--lib PATH] [--play-for SECONDS] TABLE --random N\n");
}

static int parse_int(const char *text, long low, long high, long *out)
{
    char *end = NULL;
    errno = 0;
    long value = strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return 0;
    *out = value;
    return 1;
}

/* The directory of this program, with a trailing slash. */
static void program_dir(char *dir, size_t size)
{
    ssize_t n = readlink("/proc/self/exe", dir, size - 1);
    if (n <= 0) {
        snprintf(dir, size, "./");
        return;
    }
    dir[n] = '\0';
    char *slash = strrchr(dir, '/');
    if (slash != NULL)
        slash[1] = '\0';
}

/* The question count from the header line of one table file; -1 when unreadable. */
static long count_in(const char *dir, long table)
{
    char path[PATH_MAX + 128];
    snprintf(path, sizeof path, "%sveltdata/game_table%ld.tsv", dir, table);
    FILE *file = fopen(path, "r");
    if (file == NULL)
        return -1;
    long count = -1;
    if (fscanf(file, "%ld", &count) != 1)
        count = -1;
    fclose(file);
    return count;
}

/* The number of questions in a table, from its file in the data directory the library
 * reads: VELTARO_HOME; else the library's own directory when it holds the data; else the
 * learner's data directory; else an installation's share/veltaro beside lib/. */
static long table_count(const char *libPath, long table)
{
    char dir[PATH_MAX + 32];
    const char *home = getenv("VELTARO_HOME");
    if (home != NULL && *home != '\0') {
        snprintf(dir, sizeof dir, "%s/", home);
        return count_in(dir, table);
    }
    char libDir[PATH_MAX];
    snprintf(libDir, sizeof libDir, "%s", libPath);
    char *slash = strrchr(libDir, '/');
    if (slash != NULL)
        slash[1] = '\0';
    else
        snprintf(libDir, sizeof libDir, "./");
    long count = count_in(libDir, table);
    if (count >= 0)
        return count;
    const char *xdg = getenv("XDG_DATA_HOME");
    const char *user = getenv("HOME");
    if (xdg != NULL && xdg[0] == '/')
        snprintf(dir, sizeof dir, "%s/veltaro/", xdg);
    else if (user != NULL && *user != '\0')
        snprintf(dir, sizeof dir, "%s/.local/share/veltaro/", user);
    else
        dir[0] = '\0';
    if (dir[0] != '\0' && (count = count_in(dir, table)) >= 0)
        return count;
    for (int up = 1; up <= 2; ++up) {
        snprintf(dir, sizeof dir, "%s%s", libDir, up == 1 ? "../share/veltaro/" : "../../share/veltaro/");
        if ((count = count_in(dir, table)) >= 0)
            return count;
    }
    return -1;
}

struct Timer {
    void *library;
    unsigned seconds;
};

/* Queues an Esc key press once the game's window is up and the time has passed. */
static void *press_escape_later(void *arg)
{
    struct Timer *timer = arg;
    sleep(timer->seconds);
    Uint32 (*was_init)(Uint32) = (Uint32(*)(Uint32))dlsym(timer->library, "SDL_WasInit");
    int (*push_event)(SDL_Event *) = (int (*)(SDL_Event *))dlsym(timer->library, "SDL_PushEvent");
    if (was_init == NULL || push_event == NULL)
        return NULL;
    for (;;) {
        if (was_init(SDL_INIT_EVENTS) != 0) {
            SDL_Event event;
            memset(&event, 0, sizeof event);
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            event.key.keysym.sym = SDLK_ESCAPE;
            if (push_event(&event) == 1)
                return NULL;
        }
        usleep(50 * 1000);
    }
}

int main(int argc, char **argv)
{
    char defaultLib[PATH_MAX + 32];
    program_dir(defaultLib, PATH_MAX);
    strcat(defaultLib, "libveltgame.so");
    const char *libPath = defaultLib;
    long playFor = 0;
    int i = 1;
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        if (strcmp(argv[i], "--lib") == 0) {
            libPath = argv[i + 1];
        } else if (strcmp(argv[i], "--play-for") == 0) {
            if (!parse_int(argv[i + 1], 1, 86400, &playFor)) {
                fprintf(stderr, "gamelaunch: --play-for wants whole seconds, 1 to 86400\n");
                return 2;
            }
        } else {
            usage();
            return 2;
        }
    }
    long table = 0;
    if (i >= argc || !parse_int(argv[i], 1, 3, &table)) {
        fprintf(stderr, "gamelaunch: the table is 1, 2 or 3\n");
        usage();
        return 2;
    }
    ++i;
    void *library = dlopen(libPath, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "gamelaunch: cannot load %s: %s\n", libPath, dlerror());
        return 2;
    }
    LoadFunction load = (LoadFunction)dlsym(library, "_load");
    if (load == NULL) {
        fprintf(stderr, "gamelaunch: %s has no _load\n", libPath);
        return 2;
    }
    /* _load starts no game for a table it holds no questions of, or for rows
     * outside the table; say why here instead. */
    long questions = table_count(libPath, table);
    if (questions < 1) {
        fprintf(stderr, "gamelaunch: table %ld holds no questions here\n", table);
        return 2;
    }

    static int32_t rows[kMaxRows + 1]; /* element 0 is not read by _load */
    long count = 0;
    if (i < argc && strcmp(argv[i], "--random") == 0) {
        long wanted = 0;
        if (i + 1 >= argc || !parse_int(argv[i + 1], 1, kMaxRows, &wanted)) {
            fprintf(stderr, "gamelaunch: --random wants a number of questions, 1 to %d\n", kMaxRows);
            return 2;
        }
        if (wanted > questions)
            wanted = questions;
        /* N different rows: the first N of a shuffled 1..questions. */
        int32_t *all = malloc(sizeof *all * (size_t)questions);
        if (all == NULL)
            return 2;
        for (long k = 0; k < questions; ++k)
            all[k] = (int32_t)(k + 1);
        srand((unsigned)time(NULL) ^ (unsigned)getpid());
        for (long k = 0; k < wanted; ++k) {
            long pick = k + rand() % (questions - k);
            int32_t swap = all[k];
            all[k] = all[pick];
            all[pick] = swap;
            rows[k + 1] = all[k];
        }
        free(all);
        count = wanted;
    } else {
        for (; i < argc; ++i) {
            long row = 0;
            if (count == kMaxRows || !parse_int(argv[i], 1, INT32_MAX, &row)) {
                fprintf(stderr, "gamelaunch: '%s' is not a row number (or more than %d rows)\n", argv[i], kMaxRows);
                return 2;
            }
            rows[++count] = (int32_t)row;
        }
        if (count == 0) {
            fprintf(stderr, "gamelaunch: no rows given\n");
            usage();
            return 2;
        }
        for (long k = 1; k <= count; ++k) {
            if (rows[k] > questions) {
                fprintf(stderr, "gamelaunch: table %ld holds %ld questions, so there is no row %d\n", table,
                        questions, (int)rows[k]);
                return 2;
            }
        }
    }

    struct Timer timer = {library, (unsigned)playFor};
    pthread_t thread;
    if (playFor > 0 && pthread_create(&thread, NULL, press_escape_later, &timer) != 0) {
        fprintf(stderr, "gamelaunch: cannot start the timer\n");
        return 2;
    }
    int32_t result = load(rows, (int32_t)count, (int32_t)table);
    printf("_load returned %d\n", (int)result);
    fflush(stdout);
    /* The timer thread may still be waiting; leaving main ends it. */
    return result == 1 ? 0 : 1;
}
