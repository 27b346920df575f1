// A library in the plugins folder that exports no plug-in factory.
extern "C" __attribute__((visibility("default"))) int TQSomethingElse() {
    return 1;
}
