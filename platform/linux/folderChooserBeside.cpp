// The desktop's own chooser through its portal, where one answers, attached to
// the window; else zenity, where it is installed. The toolkit's GTK chooser runs
// GTK's loop in place of the toolkit's (1.3), or in the toolkit's process (1.4),
// so that nothing else is served while it is open.
#include "platform/folderChooserBeside.h"

#include "platform/linux/inputPause.h"
#include "platform/linux/portalFolderChooser.h"

#include <FL/Fl.H>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

struct Answer {
    std::string text;
    bool ended = false;
};

void answerReadable(int fd, void* data)
{
    Answer& answer = *static_cast<Answer*>(data);
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0)
        answer.text.append(buffer, static_cast<size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        answer.ended = true;
}

// zenity started with its answer on the pipe's write end, its chatter dropped; 0 when it cannot start.
pid_t startZenity(const std::string& start, const std::string& title, int answerEnd)
{
    const std::string titleArgument = "--title=" + title;
    const std::string folderArgument = "--filename=" + start + "/";
    const char* arguments[] = {"zenity", "--file-selection", "--directory", titleArgument.c_str(),
                               folderArgument.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, answerEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "zenity", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

}  // namespace

std::optional<std::string> chooseFolderBeside(const std::string& start, const std::string& title)
{
    if (std::optional<std::string> chosen = choosePortalFolder(start, title))
        return chosen;
    int answerPipe[2];
    if (pipe2(answerPipe, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = startZenity(start, title, answerPipe[1]);
    close(answerPipe[1]);
    if (!pid) {
        close(answerPipe[0]);
        return std::nullopt;
    }
    Answer answer;
    Fl::add_fd(answerPipe[0], FL_READ, answerReadable, &answer);
    // Fl::wait() without a time returns at once, serving nothing, when no window
    // is shown: this waits with one. A window closed meanwhile ends the chooser.
    bool closed = false;
    {
        InputPause pause;
        std::chrono::steady_clock::time_point closedAt;
        while (!answer.ended) {
            if (!closed && !Fl::first_window()) {
                closed = true;
                closedAt = std::chrono::steady_clock::now();
                kill(pid, SIGTERM);
            } else if (closed && std::chrono::steady_clock::now() - closedAt > std::chrono::seconds(2)) {
                kill(pid, SIGKILL);  // deaf to the polite request
            }
            Fl::wait(closed ? 0.25 : 1e20);
        }
    }
    Fl::remove_fd(answerPipe[0]);
    close(answerPipe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (closed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string();  // cancelled, or closed
    if (!answer.text.empty() && answer.text.back() == '\n')  // zenity's end of line; a name may end in one too
        answer.text.pop_back();
    return answer.text;
}

}  // namespace platform
