#include "cli/TeardownHelper.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__linux__)

// Whoever waits for the program sees it end as it always did: with its exit status, the whole
// of its output and the end of that output. The helper does not outlive it.
TEST(TeardownHelper, TheProgramEndsAsBeforeAndTheHelperGoesWithIt) {
    // A helper left behind by the program comes to this process, which can then wait for it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        close(out[0]);
        const std::vector<char> memory(size_t(8) << 20, 1);
        LeaveTeardownToHelper(size_t(4) << 20);
        usleep(100000); // the helper is settled in by now: it has to be ended with the program
        const ssize_t written = write(out[1], "done", 4);
        _exit(written == 4 ? memory.back() + 2 : 1);
    }
    close(out[1]);
    std::string got;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 10000), 1) << "the output never ended";
        char buf[64];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    EXPECT_EQ(got, "done");
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);

    pid_t helper = 0;
    for (int i = 0; i < 1000 && helper == 0; ++i) {
        helper = waitpid(-1, &status, WNOHANG);
        if (helper == 0)
            usleep(10000);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_GT(helper, 0) << "no helper was started, or it outlived the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "signal");
}

#endif
