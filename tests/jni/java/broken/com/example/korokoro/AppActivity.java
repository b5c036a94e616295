package com.example.korokoro;

/** An activity gone wrong: onOpenURL throws, and onOpenTweetDialog is not static. */
public final class AppActivity {
  public static int calls;

  private AppActivity() {}

  public static void onOpenURL(String url) {
    ++calls;
    throw new IllegalStateException("activity is gone: " + url);
  }

  public void onOpenTweetDialog(String text, String imagePath) {
    ++calls;
  }
}
