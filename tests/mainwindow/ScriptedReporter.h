#pragma once

#include "mainwindow/LoaderSteps.h"

#include <QStringList>
#include <deque>
#include <vector>

// A stand-in for the central error reporter: records each error and answers
// from a queue (go on when the queue is empty).
class ScriptedReporter {
public:
    std::vector<int> numbers;
    QStringList descriptions;
    std::deque<int> answers;

    mainwindow::StepReporter reporter() {
        return [this](const platform::VbError& error) {
            numbers.push_back(error.number());
            descriptions.append(error.description());
            if (answers.empty())
                return int(mainwindow::StepGoOn);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};
