package com.example.korokoro;

/** Stands in for the app's activity and keeps what the native bridge handed it. */
public final class AppActivity {
  public static int calls;
  public static String lastMethod;
  public static String url;
  public static String text;
  public static String imagePath;

  private AppActivity() {}

  public static void onOpenURL(String url) {
    ++calls;
    lastMethod = "onOpenURL";
    AppActivity.url = url;
  }

  public static void onOpenTweetDialog(String text, String imagePath) {
    ++calls;
    lastMethod = "onOpenTweetDialog";
    AppActivity.text = text;
    AppActivity.imagePath = imagePath;
  }
}
