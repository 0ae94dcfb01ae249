// Error records returned by failing class operations (null means success).
#pragma once

class cError {
public:
    // A new error holding the three texts (cut to 99, 99 and 499 characters),
    // registered with the error manager. The receiver passes it to Delete.
    static cError* New(char const* className, char const* functionName, char const* message);
    // Takes the error off the manager's list and frees it; null is ignored.
    static void Delete(cError* error);

    char const* ClassName() const { return mClassName; }
    char const* FunctionName() const { return mFunctionName; }
    char const* Message() const { return mMessage; }

private:
    friend class cErrorManager;
    cError() = default;
    ~cError() = default;
    cError(cError const&) = delete;
    cError& operator=(cError const&) = delete;

    char mClassName[100];
    char mFunctionName[100];
    char mMessage[500];
};
