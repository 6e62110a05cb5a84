// The four hint finders.
